#pragma once
#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// What a message box offers and shows, and how it was answered.
enum class MessageButtons { Ok, OkCancel, YesNoCancel, YesNo };
enum class MessageIcon { None, Error, Question, Warning, Information };
// No answer is 0, so scripted answers can be kept as numbers.
enum class DialogAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;

    constexpr MessageStyle() = default;
    constexpr MessageStyle(MessageButtons buttons, MessageIcon icon = MessageIcon::None)
        : buttons(buttons)
        , icon(icon)
    {
    }
    constexpr MessageStyle(MessageIcon icon)
        : icon(icon)
    {
    }
    constexpr bool operator==(const MessageStyle& other) const
    {
        return buttons == other.buttons && icon == other.icon;
    }
    constexpr bool operator!=(const MessageStyle& other) const { return !(*this == other); }
};

constexpr MessageStyle operator|(MessageButtons buttons, MessageIcon icon)
{
    return { buttons, icon };
}

// The one seam for every question put to the user: message boxes and the modal file, folder
// and colour dialogs. The program uses the real dialogs; tests install scripted answers.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual DialogAnswer messageBox(const QString& text, MessageStyle style) = 0;
    // Empty when cancelled.
    virtual QString openFileName(
        QWidget* parent, const QString& title, const QString& folder, const QString& filter)
        = 0;
    virtual QString saveFileName(
        QWidget* parent, const QString& title, const QString& path, const QString& filter)
        = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
};

// The prompts in use; installs the real dialogs on first use unless another was set.
UserPrompts& Prompts();
// Installs prompts (not owned); nullptr goes back to the real dialogs.
void SetPrompts(UserPrompts* prompts);

// The standard message box, captioned with the application title ("Velloma").
DialogAnswer ShowMessageBox(const QString& text, MessageStyle style);

// Shows an error that escaped a command, as the application's error handler does.
void ShowApplicationError(const QString& text);
