/*
 * Implements the prompt interface with modal Qt dialogs; each call blocks until the user answers,
 * and the class keeps no state between calls.
 */
#pragma once
#include "base/UserPrompts.h"

// The real dialogs.
class DialogPrompts : public UserPrompts {
public:
    DialogAnswer messageBox(const QString& text, MessageStyle style) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
        const QString& filter) override;
    QString saveFileName(
        QWidget* parent, const QString& title, const QString& path, const QString& filter) override;
    // No value means that the user cancelled.
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
};
