#pragma once
#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// Message box styles and answers, combinable as buttons | icon.
namespace MessageStyle {
enum : int {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
};
} // namespace MessageStyle

namespace DialogAnswer {
enum : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
} // namespace DialogAnswer

// The one seam for every question put to the user: message boxes and the modal file, folder
// and colour dialogs. The program uses the real dialogs; tests install scripted answers.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual int messageBox(const QString& text, int style) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& path,
                                 const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
};

// The prompts in use; installs the real dialogs on first use unless another was set.
UserPrompts& Prompts();
// Installs prompts (not owned); nullptr goes back to the real dialogs.
void SetPrompts(UserPrompts* prompts);

// The standard message box, captioned with the application title ("Velloma").
int ShowMessageBox(const QString& text, int style);

// Shows an error that escaped a command, as the application's error handler does.
void ShowApplicationError(const QString& text);
