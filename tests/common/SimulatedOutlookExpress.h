#pragma once
#include "common/SimulatedDesktop.h"

#include <QStringList>

// Outlook Express: its main window opens an "ATH_Note" compose window on command 40465;
// a compose window opens the Insert Picture dialog on command 40239; Ctrl+V pastes the
// clipboard text into the window with the focus, Enter confirms the dialog.
class SimulatedOutlookExpress : public SimulatedProgram {
public:
    static constexpr int NewMessageCommand = 40465;
    static constexpr int InsertPictureCommand = 40239;

    struct Options {
        int composeDelayMs = 400; // after command 40465; -1: never opens
        int pictureDialogDelayMs = 600; // after command 40239; -1: never opens
        bool pictureDialogHasServer = true;
        int richEditCount = 4; // "RICHEDIT" children of the envelope
    };

    SimulatedOutlookExpress(SimulatedDesktop& desktop, qint64 processId);
    void start();

    Options options;

    WindowId mainWindow() const { return m_main; }
    // Opens a compose window at once, as a user would (a half-written reply).
    WindowId openCompose(const QString& title = QStringLiteral("New Message"));
    QList<WindowId> composeWindows() const;
    // The topmost compose window when none is named; window 0 when there is none.
    SimulatedCompose compose(WindowId window = 0) const;
    WindowId pictureDialog() const { return m_dialog.window; }
    // What was pasted into the Insert Picture dialog, each time it was confirmed.
    const QStringList& pictureDialogEntries() const { return m_dialogEntries; }

    qintptr handleMessage(
        WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    void handleKey(WindowId focus, quint8 key, bool ctrlHeld) override;

private:
    struct Compose {
        WindowId window = 0;
        QList<WindowId> richEdits;
        WindowId body = 0;
        QStringList pictures;
    };
    struct PictureDialog {
        WindowId window = 0;
        WindowId compose = 0;
        QString source;
    };

    Compose* composeOf(WindowId window);
    void openPictureDialog(WindowId compose);
    void confirmPictureDialog();
    void paste(WindowId target);

    WindowId m_main = 0;
    QList<Compose> m_composes;
    PictureDialog m_dialog;
    QStringList m_dialogEntries;
};
