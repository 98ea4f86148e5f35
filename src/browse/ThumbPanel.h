#pragma once
#include <QImage>
#include <QWidget>

class PictureControl;
class QLabel;
class QScrollBar;

// One cell of the thumbnail grid: a card's picture fitted into 149 by 81 pixels, a frame
// around it and the card's file name as a link beneath.
class ThumbCell : public QWidget {
    Q_OBJECT
public:
    explicit ThumbCell(QWidget* parent);

    int index() const { return m_index; }
    QString fileName() const { return m_fileName; }
    PictureControl* picture() const { return m_picture; }
    QLabel* link() const { return m_link; }
    bool hasPicture() const;
    // Shows card index: its name, and its picture or the reason it has none.
    void showCard(int index, const QString& fileName, const QImage& image, const QString& error);
    // Places the cell by its picture's top-left corner in the panel.
    void placePicture(const QPoint& pictureTopLeft);

Q_SIGNALS:
    void clicked(int index);

private:
    int m_index = -1;
    QString m_fileName;
    PictureControl* m_picture = nullptr;
    QLabel* m_link = nullptr;
};

// The grid panel of the thumbnail window: one cell per card of the folder in rows under a
// vertical scroll bar along the right edge, and a caption centred while loading. Only the
// cells in view exist as controls; they show the cards at the scroll position.
class ThumbPanel : public QWidget {
    Q_OBJECT
public:
    explicit ThumbPanel(QWidget* parent = nullptr);

    QScrollBar* scrollBar() const { return m_scroll; }
    QString caption() const;
    void setCaption(const QString& caption);

    // Replaces every card with one per file name, without pictures, scrolled to the top.
    void setCards(const QStringList& fileNames);
    void clearCards() { setCards({}); }
    int cardCount() const { return int(m_names.size()); }
    QString fileName(int index) const { return m_names.value(index); }
    void setPicture(int index, const QImage& image, const QString& error);
    bool hasPicture(int index) const;

    int columns() const;
    // The cards in view: [firstShown, endShown).
    int firstShown() const;
    int endShown() const;
    // The cell showing the card, nullptr when it is out of view.
    ThumbCell* cellOf(int index) const;
    const QList<ThumbCell*>& cells() const { return m_cells; }
    void LayoutCells();

Q_SIGNALS:
    void cardClicked(int index);
    // The cards in view changed (scrolled or resized).
    void shownChanged(int firstShown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollBar* m_scroll = nullptr;
    QLabel* m_caption = nullptr;
    QStringList m_names;
    QList<QImage> m_images;
    QStringList m_errors;
    QList<ThumbCell*> m_cells; // in view, in card order
};
