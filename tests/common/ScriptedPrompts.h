/*
 * Installs itself as the program's prompts on construction and clears them on destruction, without
 * restoring earlier ones, so two objects should not overlap. Tests fill the queues before the code
 * under test runs; answers are taken from the front, in the order the questions come.
 */
#pragma once
#include "base/UserPrompts.h"

#include <QList>
#include <QStringList>

// Answers the program's questions without a person: records every message box and hands out
// queued answers (the default answer when none is queued).
class ScriptedPrompts : public UserPrompts {
public:
    struct Message {
        QString text;
        MessageStyle style;
    };

    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override { SetPrompts(nullptr); }

    QList<Message> messages;
    QList<DialogAnswer> answers;
    // Shared by the open and save dialogs, so names must be queued in the order both kinds appear.
    // An empty queue answers with an empty name.
    QStringList fileNames;
    QList<QColor> colors;
    DialogAnswer defaultAnswer = DialogAnswer::Ok;

    DialogAnswer messageBox(const QString& text, MessageStyle style) override
    {
        messages.append({ text, style });
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override
    {
        // No colour queued gives nullopt, an answer without a choice.
        if (colors.isEmpty())
            return std::nullopt;
        return colors.takeFirst();
    }
    QStringList texts() const
    {
        QStringList result;
        for (const Message& message : messages)
            result << message.text;
        return result;
    }
};
