#pragma once
#include "common/SimulatedDesktop.h"

// The AOL client in one of its editions: an "AOL Frame25" main window with "AOL Toolbar" and
// "MDIClient"; the edition's new-mail key opens an "AOL Child" compose window with its title
// and rich edit class; command 21306 to the body opens the "#32770" "Open" dialog (file name
// control 1152, OK button 1); OK may be followed by the "_AOL_Modal" "Resize this image?"
// question, answered by a click on one of its "_AOL_Icon" buttons; command 20003 pastes into
// the body ("AOLMAIL" data before text). The document area claims the cursor while busy.
class SimulatedAol : public SimulatedProgram {
public:
    using Edition = SimulatedDesktop::AolEdition;
    static constexpr int InsertPictureCommand = 21306;
    static constexpr int PasteCommand = 20003;
    static constexpr int FileNameControl = 1152;
    static constexpr int OkButton = 1;
    static constexpr int CancelButton = 2;

    struct Options {
        int launchDelayMs = 3000; // from start of the program to its main window; -1: never
        int welcomeDelayMs = 1000; // from the main window to the first document window
        int composeDelayMs = 500; // after the new-mail key
        int busyMs = 2000; // busy after each command
        int fileDialogDelayMs = 800; // after command 21306; -1: never opens
        bool asksResize = true;
        int resizeDelayMs = 800; // after OK in the file dialog
    };

    struct Compose : SimulatedCompose {
        bool scrolledToTop = false;
    };

    SimulatedAol(
        SimulatedDesktop& desktop, Edition edition, const QString& folder, qint64 processId);

    Options options;

    Edition edition() const { return m_edition; }
    QString folder() const { return m_folder; }
    // The edition's compose title, rich edit class and new-mail letter.
    QString composeTitle() const;
    QString richEditClass() const;
    quint8 newMailKey() const;

    // Running at once, with its welcome window.
    void start();
    bool launch() override;
    // Closes every window of the client.
    void quit();
    bool running() const;

    WindowId mainWindow() const { return m_main; }
    WindowId mdiClient() const { return m_mdi; }
    WindowId toolbar() const { return m_toolbar; }
    // Opens a compose window on top of the document area at once (a null title: the edition's).
    WindowId openCompose(const QString& title = QString());
    // Like every look at the desktop, these two first run what is due on its clock.
    QList<WindowId> composeWindows() const;
    // The topmost compose window of the document area when none is named.
    Compose compose(WindowId window = 0) const;
    WindowId fileDialog() const;
    WindowId resizeQuestion() const;
    bool busy() const;
    void setBusy(int ms);

    // What the client was asked: the file names confirmed in the Open dialog, the resize
    // buttons pressed (1-based), and how often the cursor was asked for.
    const QStringList& openedFiles() const { return m_openedFiles; }
    const QList<int>& resizeAnswers() const { return m_resizeAnswers; }
    int cursorQueries() const { return m_cursorQueries; }

    qintptr handleMessage(
        WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    void handleKey(WindowId focus, quint8 key, bool ctrlHeld) override;

private:
    struct ComposeWindows {
        WindowId window = 0;
        QList<WindowId> edits;
        WindowId body = 0;
        QStringList pictures;
        bool scrolledToTop = false;
    };

    void openMainWindow();
    void openWelcome();
    ComposeWindows* composeOfBody(WindowId body);
    void openFileDialog(WindowId body);
    void fileDialogCommand(int command);
    void askResize(const QString& file, WindowId body);
    void resizeCommand(int command);
    void insertPicture(const QString& file, WindowId body);
    void paste(WindowId body);

    Edition m_edition;
    QString m_folder;
    WindowId m_main = 0;
    WindowId m_mdi = 0;
    WindowId m_toolbar = 0;
    QList<ComposeWindows> m_composes;
    WindowId m_dialog = 0;
    WindowId m_dialogBody = 0;
    WindowId m_question = 0;
    QString m_questionFile;
    WindowId m_questionBody = 0;
    qint64 m_busyUntil = 0;
    QStringList m_openedFiles;
    QList<int> m_resizeAnswers;
    int m_cursorQueries = 0;
};
