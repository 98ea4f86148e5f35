#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

UserPrompts* g_prompts = nullptr;

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0xF0) {
    case MessageStyle::IconError:
        return QMessageBox::Critical;
    case MessageStyle::IconQuestion:
        return QMessageBox::Question;
    case MessageStyle::IconWarning:
        return QMessageBox::Warning;
    case MessageStyle::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(int style)
{
    switch (style & 0x0F) {
    case MessageStyle::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageStyle::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageStyle::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Cancel:
        return DialogAnswer::Cancel;
    default:
        return DialogAnswer::Ok;
    }
}

} // namespace

UserPrompts& Prompts()
{
    static DialogPrompts dialogs;
    return g_prompts ? *g_prompts : dialogs;
}

void SetPrompts(UserPrompts* prompts)
{
    g_prompts = prompts;
}

int ShowMessageBox(const QString& text, int style)
{
    return Prompts().messageBox(text, style);
}

void ShowApplicationError(const QString& text)
{
    ShowMessageBox(text, MessageStyle::Ok | MessageStyle::IconInformation);
}

int DialogPrompts::messageBox(const QString& text, int style)
{
    QMessageBox box(IconOf(style), QApplication::applicationDisplayName(), text, ButtonsOf(style),
                    QApplication::activeWindow());
    return AnswerOf(box.exec());
}

QString DialogPrompts::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString DialogPrompts::saveFileName(QWidget* parent, const QString& title, const QString& path,
                                    const QString& filter)
{
    // The program asks its own question before replacing a file, through ShowMessageBox.
    return QFileDialog::getSaveFileName(parent, title, path, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

std::optional<QColor> DialogPrompts::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid())
        return std::nullopt;
    return color;
}
