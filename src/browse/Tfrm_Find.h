#pragma once
#include "browse/CardSearch.h"
#include "library/LibraryNavigator.h"

#include <QDialog>
#include <QIcon>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The find dialog: searches the library for a keyword or an artist's name, lists the hits with
// their folders and opens a hit in the main window. The search lets user input through
// between directory entries, so "Stop" ends it with the rows found so far.
class Tfrm_Find : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize DesignedSize { 387, 369 };
    static QString NothingEntered(); // "Nothing entered to search for."

    explicit Tfrm_Find(const LibraryNavigator& navigator, QWidget* parent = nullptr);
    ~Tfrm_Find() override;

    QComboBox* findBox() const { return m_find; }
    QTreeWidget* results() const { return m_results; }
    bool isSearching() const { return m_search != nullptr; }
    // How long a search runs before it first lets input through, and then between two looks.
    void setInputIntervalMs(qint64 ms) { m_inputIntervalMs = ms; }

    static QString FrequentFindPath();

public Q_SLOTS:
    void btn_FindClick();
    void btn_StopClick();
    void btn_OpenClick();
    void btn_HelpClick();
    void ListView1DblClick();
    void done(int result) override;

Q_SIGNALS:
    // A search began (after the list was cleared) or ended.
    void searchStarted();
    void searchFinished();

private:
    void buildControls();
    void FormShow();
    void FormClose();
    void runSearch(const QString& text);
    void addRows(const QList<CardSearch::Hit>& hits);
    void showRowCount();
    bool openSelected();

    LibraryNavigator m_navigator;
    QComboBox* m_find = nullptr;
    QPushButton* m_findButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QRadioButton* m_keywords = nullptr;
    QRadioButton* m_artist = nullptr;
    QLabel* m_resultsLabel = nullptr;
    QTreeWidget* m_results = nullptr;
    QIcon m_rowIcon; // the first picture of the dialog's own image list
    CardSearch* m_search = nullptr; // while a search runs
    qint64 m_inputIntervalMs = 40; // a few hundredths of a second
    // The setting of the last search, as this dialog read or wrote it; no other window can
    // write it while the dialog is open.
    QString m_lastFind;
    bool m_closeAfterSearch = false;
    int m_closeResult = 0;
};
