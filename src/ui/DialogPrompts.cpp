/*
 * Routes questions to the user through one replaceable object. Prompts() gives the replacement
 * installed with SetPrompts, or else the built-in Qt dialogs, and the message functions here go
 * through it, so a replacement receives their boxes too. The built-in message box translates the
 * requested style into Qt's icon and buttons, and the pressed button back into an answer.
 */
#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Not owned: a replacement must outlive its use here, and setting null brings the built-in dialogs
// back.
UserPrompts* g_prompts = nullptr;

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    // Reached for None, which breaks out of the switch.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

DialogAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Cancel:
        return DialogAnswer::Cancel;
    // Covers the Ok button and any code not listed above.
    default:
        return DialogAnswer::Ok;
    }
}

} // namespace

UserPrompts& Prompts()
{
    // Built on the first call, even when a replacement is in place, and kept until the program
    // ends.
    static DialogPrompts dialogs;
    return g_prompts ? *g_prompts : dialogs;
}

void SetPrompts(UserPrompts* prompts)
{
    g_prompts = prompts;
}

DialogAnswer ShowMessageBox(const QString& text, MessageStyle style)
{
    return Prompts().messageBox(text, style);
}

void ShowApplicationError(const QString& text)
{
    ShowMessageBox(text, MessageButtons::Ok | MessageIcon::Information);
}

DialogAnswer DialogPrompts::messageBox(const QString& text, MessageStyle style)
{
    QMessageBox box(IconOf(style.icon), QApplication::applicationDisplayName(), text,
        ButtonsOf(style.buttons), QApplication::activeWindow());
    // Closing the box without pressing a button returns its escape button: Cancel where there is
    // one, No in a YesNo box, Ok in a box with Ok alone.
    return AnswerOf(box.exec());
}

QString DialogPrompts::openFileName(
    QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // A cancelled dialog gives an empty string, as does the save dialog below.
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString DialogPrompts::saveFileName(
    QWidget* parent, const QString& title, const QString& path, const QString& filter)
{
    // The program asks its own question before replacing a file, through ShowMessageBox.
    return QFileDialog::getSaveFileName(
        parent, title, path, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

std::optional<QColor> DialogPrompts::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled colour dialog as an invalid colour, which becomes an absent value
    // here so that callers need not test validity.
    if (!color.isValid())
        return std::nullopt;
    return color;
}
