#pragma once
#include "library/CardDetailsWork.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>

class CardListItem;
class QTreeWidget;

// Fills the detail view's "Size", "Designed By" and "Keywords" of one folder's card list: the
// rows on screen at once, every other row in slices of about 20 ms between the user's input from
// the list's first paint on, the rows on screen first, while a worker reads the cards from the end
// of the list; the card-info cache answers for the cards it knows. The list can be scrolled,
// selected and opened from meanwhile; a row renamed or moved meanwhile is still filled.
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

    CardDetailsFill(QTreeWidget* list, WorkingCopyOf workingCopy, QObject* parent = nullptr);

    // Starts reading folder's cache file on a worker thread, while its list is being made.
    void prepare(const QString& folder);
    // Starts working out what the cards of folder hold, for the rows of a list about to be
    // made; rowCards: the card of each of its rows by position, empty for a row of no card.
    // Stops a fill of another folder first.
    void start(const QString& folder, const QStringList& rowCards);
    // Fills the rows marked pending once the list holds them, those on screen first.
    void fillRows();
    // Leaves the rows not filled yet as they are.
    void stop();
    bool isFilling() const { return m_work != nullptr; }

Q_SIGNALS:
    // Every row of the folder holds its card's details.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows on screen, and a screenful at least when the list is not laid out yet.
    void fillShownRows();
    void fillSlice();
    // open: the card whose details come from its working copy.
    void fillRow(CardListItem* row, int position, const WorkingCopy& open);
    CardListItem* pendingRow(int index) const;
    void finishWhenDone();
    // The cache of folder: the one kept from its last listing, the one being read for it, or
    // one read when first asked for.
    CardDetailsWork::PendingCache cacheFor(const QString& folder);
    // Keeps a cache no longer used for the next listing of its folder, and writes its changes
    // on a worker thread, where the cache it takes the place of is freed.
    void retire(std::unique_ptr<FolderCardInfo> cache);
    void waitForRetired();
    // The cache kept from folder's last listing, or none.
    std::unique_ptr<FolderCardInfo> takeKept(const QString& folder);

    QTreeWidget* m_list;
    WorkingCopyOf m_workingCopy;
    QString m_folder;
    std::unique_ptr<CardDetailsWork> m_work; // while filling
    QString m_preparedFolder;
    std::future<std::unique_ptr<FolderCardInfo>> m_prepared;
    std::unique_ptr<FolderCardInfo> m_kept; // the last one retired
    std::future<void> m_keptSettled; // once its changes are taken, while they are written
    std::future<void> m_retired; // until its changes are handed to the writer
    QTimer m_slices;
    int m_next = 0; // the next row a slice looks at
};
