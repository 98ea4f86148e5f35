#pragma once
#include "browse/ThumbnailLoader.h"
#include "library/LibraryNavigator.h"

#include <QWidget>

class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ThumbPanel;

// The thumbnail window: the library's folders on the left and a scrolling grid of the chosen
// folder's cards on the right. Pictures are decoded at thumbnail size away from the window's
// thread, so it answers clicks while a folder loads; choosing another folder drops the load in
// progress. A click on a card's name opens it in the main window and closes this one.
class Tfrm_Thumb : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize DesignedSize { 623, 428 };
    static QString LoadingCaption(); // "Loading Thumbnails...."

    explicit Tfrm_Thumb(const LibraryNavigator& navigator, QWidget* parent = nullptr);
    ~Tfrm_Thumb() override;

    QTreeWidget* tree() const { return m_tree; }
    ThumbPanel* panel() const { return m_panel; }
    QSplitter* splitter() const { return m_splitter; }
    bool isLoading() const { return m_loader.IsLoading(); }
    // Cells of the current folder whose picture has been decoded (or failed).
    int loadedCount() const { return m_loaded; }

public Q_SLOTS:
    void Timer1Timer();
    void LoadFolder();
    void CardLinkClick(int index);

Q_SIGNALS:
    void loadingFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void addSubfolders(QTreeWidgetItem* parent, const QString& folder);
    void pictureLoaded(int index, const QImage& image, const QString& error);
    void allLoaded();

    LibraryNavigator m_navigator;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    ThumbPanel* m_panel = nullptr;
    QTimer* m_timer1 = nullptr;
    ThumbnailLoader m_loader;
    QString m_loadedNodePath;
    int m_loaded = 0;
};
