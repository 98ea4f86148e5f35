#pragma once
#include "library/CardDetailsWork.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <future>
#include <memory>

class CardListItem;
class CardRows;

// Fills the detail view's "Size", "Designed By" and "Keywords" of one folder's card list: the
// rows on screen at once, every other row in slices of about 20 ms between the user's input from
// the list's first paint on, the rows on screen first, while workers read the cards from the end
// of the list (the rows show what they find as it comes); the card-info cache answers for the
// cards it knows. The list can be scrolled, selected and opened from meanwhile; a row renamed or
// moved meanwhile is still filled.
class CardDetailsFill : public QObject {
    Q_OBJECT
public:
    // The card whose details come from the unsaved edits of a working INI, and that INI; both
    // empty when every card's details come from the card.
    struct WorkingCopy {
        QString cardFile;
        QString iniFile;
    };
    using WorkingCopyOf = std::function<WorkingCopy()>;

    // Filled at once however the list is laid out: a tall screenful.
    static constexpr int LeastShownRows = 50;

    CardDetailsFill(QTreeWidget* list, WorkingCopyOf workingCopy, QObject* parent = nullptr);
    ~CardDetailsFill() override;

    // Starts taking up folder's cache on a worker thread (kept in memory, else read from its
    // file), while its list is being made.
    void prepare(const QString& folder);
    // Starts working out what the cards of folder hold, for the rows of a list about to be
    // made; rowCards: the card of each of its rows by position, empty for a row of no card;
    // since: a mark of the folder taken before its cards were listed; lookedAhead: its first
    // cards read since. Stops a fill of another folder first.
    void start(const QString& folder, const QStringList& rowCards, const FolderChanges::Mark& since,
        CardDetailsWork::LookedAhead lookedAhead = {});
    // Has the rows of the list being made show what the work started finds for them.
    void showFindingsIn(CardRows& rows) const;
    // Fills the rows marked pending once the list holds them, those on screen first.
    void fillRows();
    // Leaves the rows not filled yet as they are.
    void stop();
    // The list's rows are gone.
    void rowsCleared() { m_shownFindings.reset(); }
    bool isFilling() const { return m_work != nullptr; }

Q_SIGNALS:
    // Every row of the folder holds its card's details.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows on screen, and a screenful at least when the list is not laid out yet.
    void fillShownRows();
    // The cards read ahead become their rows' details, when they could be read.
    void adoptLookedAhead();
    void fillSlice();
    // The card open from its working copy, and its name when it lies in the folder filled.
    struct OpenCard {
        WorkingCopy copy;
        QString nameHere; // empty when it lies elsewhere, or none is open
        bool is(const QString& name) const { return !nameHere.isEmpty() && name == nameHere; }
    };
    OpenCard openCard() const;
    // open: the card whose details come from its working copy.
    void fillRow(CardListItem* row, int position, const OpenCard& open);
    CardListItem* cardRow(int index) const;
    // The row at index when it still needs its details.
    CardListItem* pendingRow(int index, const OpenCard& open) const;
    void finishWhenDone();
    // What takes folder's cache (kept in memory, else read from its file) once the cache
    // retired last is kept.
    std::function<std::unique_ptr<FolderCardInfo>()> takeWhenRetired(const QString& folder) const;
    // Writes a cache's changes on a worker thread, which then keeps it for the next listing or
    // search of its folder.
    void retire(std::unique_ptr<FolderCardInfo> cache);
    void waitForRetired();

    QPointer<QTreeWidget> m_list;
    WorkingCopyOf m_workingCopy;
    QString m_folder;
    std::unique_ptr<CardDetailsWork> m_work; // while filling
    CardDetailsWork::LookedAhead m_lookedAhead; // until the rows are filled
    // What the work of the rows in the list found, which they show; that of the rows coming.
    std::shared_ptr<const CardDetailsWork::Findings> m_shownFindings;
    std::shared_ptr<const CardDetailsWork::Findings> m_comingFindings;
    QString m_preparedFolder;
    std::future<std::unique_ptr<FolderCardInfo>> m_prepared;
    std::shared_future<void> m_retired; // until the cache retired last is kept
    QTimer m_slices;
    int m_next = 0; // the next row a slice looks at
};
