#pragma once
#include <QCursor>
#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "base/ProgramState.h"
#include "library/LibraryNavigator.h"
#include "settings/PaneSizes.h"

class AolClient;
class CardCanvas;
class CardHistory;
class CardSender;
class CardOpener;
class CardOperations;
class CommandTable;
class DragDrop;
class FolderOperations;
class LibraryPane;
class PictureBoxes;
class QSplitter;
class TextBoxes;
class QTimer;
class QWidget;

// The main window. It owns the program state and the order of start-up and shut-down; the
// work of each subsystem lives in that subsystem's classes.
class Tfrm_VLMMain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_VLMMain(QWidget* parent = nullptr);
    ~Tfrm_VLMMain() override;

    static constexpr QSize DesignedSize { 606, 423 };

    CommandTable* commands() const { return m_commands; }
    ProgramState& state() { return m_state; }
    bool isLoading() const { return m_state.Loading; }
    bool useOutlookExpress() const { return !m_state.Mail.isAol(); }
    LibraryPane* library() const { return m_library; }
    CardCanvas* canvas() const { return m_canvas; }
    CardHistory* history() const { return m_history; }
    CardOpener* opener() const { return m_opener; }
    FolderOperations* folderOperations() const { return m_folderOps; }
    CardOperations* cardOperations() const { return m_cardOps; }
    DragDrop* dragDrop() const { return m_dragDrop; }
    PictureBoxes* pictureBoxes() const { return m_pictureBoxes; }
    TextBoxes* textBoxes() const { return m_textBoxes; }
    AolClient& aol() const { return *m_aol; }
    CardSender* cardSender() const { return m_sender; }
    QSplitter* splitter() const { return m_splitter; }
    QSplitter* upperSplitter() const { return m_upper; }
    const QCursor& grabCursor() const { return m_grabCursor; }
    const QCursor& dragCursor() const { return m_dragCursor; }

    // The library root folder in the program folder.
    // The door through which other windows show folders and open cards here.
    LibraryNavigator navigator() const;
    // Rebuilds the folder tree after cards came into the library from outside.
    void reloadLibrary();

    // The open card as one picture on the clipboard and in the temporary file; its path.
    [[nodiscard]] QString RenderCard();

public Q_SLOTS:
    void ExitVelloma1Click();
    void Contents1Click();
    void mnu_TechSupportClick();
    void TarselOnlineForum1Click();
    void OrvendaGreetingCards1Click();
    void btn_SpellClick();
    void mnu_OptionsClick();
    void mnu_FindClick();
    void mnu_ViewThumbnailsClick();

Q_SIGNALS:
    // Start-up is finished: the loading flag has been cleared.
    void startupFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void FormClose();
    void buildPanes();
    void bindCommands();
    void fillFontNames();
    void showTextboxStyle(const QFont& font, Qt::Alignment alignment);
    void saveLastSelections();
    QList<KeptPane> keptPanes() const;

    CommandTable* m_commands = nullptr;
    QWidget* m_paneHost = nullptr;
    QSplitter* m_splitter = nullptr; // SSSplitter1
    QSplitter* m_upper = nullptr;
    ProgramState m_state;
    LibraryPane* m_library = nullptr;
    CardHistory* m_history = nullptr; // the open card's undo history
    CardCanvas* m_canvas = nullptr; // Panel1
    CardOpener* m_opener = nullptr;
    FolderOperations* m_folderOps = nullptr;
    CardOperations* m_cardOps = nullptr;
    DragDrop* m_dragDrop = nullptr; // keeps the drop target
    PictureBoxes* m_pictureBoxes = nullptr;
    TextBoxes* m_textBoxes = nullptr;
    std::unique_ptr<AolClient> m_aol;
    CardSender* m_sender = nullptr;
    QTimer* m_timer1 = nullptr;
    QCursor m_grabCursor { Qt::OpenHandCursor };
    QCursor m_dragCursor { Qt::ClosedHandCursor };
    bool m_shown = false;
};
