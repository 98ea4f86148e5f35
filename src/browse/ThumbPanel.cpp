/*
 * Shows a long list of cards with few widgets: names, pictures and errors are kept for every card,
 * while cells exist just for the cards in view and are refilled as the view moves. New cards,
 * scrolling and resizing all lead to LayoutCells, which sets the scroll range, adjusts the number
 * of cells, fills and places them and reports the first card shown. A picture that arrives later
 * is stored and passed on only to a cell in view. The three lists must stay equally long, and
 * after a layout m_cells[k] shows card firstShown() + k.
 */
#include "browse/ThumbPanel.h"

#include "browse/ThumbGrid.h"
#include "editor/BoxControls.h"
#include "platform/PictureControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Lets both classes here look up their texts under the one ThumbPanel context.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ThumbPanel)
};

} // namespace

namespace {

// Long names may run into the gap beside the picture but not into the next column.
constexpr int LinkWidth = ThumbGrid::ColumnStep - ThumbGrid::FrameMargin - 2;
const QColor Cream(255, 251, 240);

} // namespace

ThumbCell::ThumbCell(QWidget* parent)
    : QWidget(parent)
{
    using namespace ThumbGrid;
    // The cell's origin is the frame's corner, not the picture's: the frame measures 157 by 89 and
    // the picture sits 4 pixels inside it. placePicture subtracts the same margin.
    const int inset = FrameMargin;
    auto* frame = new BoxFrame(Qt::SolidLine, 2, this);
    frame->setGeometry(0, 0, PictureSize.width() + 2 * inset, PictureSize.height() + 2 * inset);
    m_picture = new PictureControl(this);
    m_picture->setGeometry(QRect(QPoint(inset, inset), PictureSize));
    m_picture->BackgroundColor = Cream;
    m_picture->setAccessibleName(Tr::tr("Card picture"));
    m_link = new QLabel(this);
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    const int linkTop = inset + PictureSize.height() + LabelGap;
    // LinkWidth is 196 - 4 - 2 = 190, so the link ends at 194, 2 pixels before the next cell
    // begins.
    m_link->setGeometry(inset, linkTop, LinkWidth, m_link->fontMetrics().height() + 2);
    resize(inset + LinkWidth, linkTop + m_link->height());
    // The index is read at the click, not at the connection, so a reused cell reports the card it
    // shows now.
    connect(m_link, &QLabel::linkActivated, this, [this] { Q_EMIT clicked(m_index); });
}

bool ThumbCell::hasPicture() const
{
    return !m_picture->image().isNull();
}

void ThumbCell::showCard(
    int index, const QString& fileName, const QImage& image, const QString& error)
{
    m_index = index;
    // Each layout calls this for every cell in view, so name and picture are set again only when
    // they differ.
    if (fileName != m_fileName) {
        m_fileName = fileName;
        m_link->setText(QStringLiteral("<a href=\"card\" style=\"color:blue\">%1</a>")
                            .arg(fileName.toHtmlEscaped()));
        m_link->setAccessibleName(fileName);
        m_picture->setAccessibleName(fileName);
    }
    // A null image without an error means that the picture is not loaded yet or that the card has
    // none. Copies of a QImage share their cache key, which makes the comparison cheap; the error
    // text is tested too, so that a cell showing a failure is reset even when the keys are equal.
    if (image.isNull() && !error.isEmpty())
        m_picture->showFailure(error);
    else if (image.cacheKey() != m_picture->image().cacheKey() || !m_picture->errorText().isEmpty())
        m_picture->setImage(image);
}

void ThumbCell::placePicture(const QPoint& pictureTopLeft)
{
    move(pictureTopLeft - QPoint(ThumbGrid::FrameMargin, ThumbGrid::FrameMargin));
}

ThumbPanel::ThumbPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setBackgroundRole(QPalette::Dark); // the application workspace colour
    setAutoFillBackground(true);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar1"));
    m_scroll->setAccessibleName(Tr::tr("Thumbnail rows"));
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(ThumbGrid::PageRows);
    m_scroll->setMaximum(0);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ThumbPanel::LayoutCells);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->hide();
}

QString ThumbPanel::caption() const
{
    return m_caption->text();
}

void ThumbPanel::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->adjustSize();
    // Adds 8 pixels of space left and right and 4 above and below the centred text.
    m_caption->resize(m_caption->width() + 16, m_caption->height() + 8);
    m_caption->move((width() - m_caption->width()) / 2, (height() - m_caption->height()) / 2);
    m_caption->setVisible(!caption.isEmpty());
    m_caption->raise();
}

void ThumbPanel::setCards(const QStringList& fileNames)
{
    // All three lists are replaced before the scroll bar moves, because setValue can run
    // LayoutCells at once. The direct call below covers a bar that already stood at 0.
    m_names = fileNames;
    m_images = QList<QImage>(fileNames.size());
    m_errors = QStringList(fileNames.size(), QString());
    m_scroll->setValue(0);
    LayoutCells();
}

void ThumbPanel::setPicture(int index, const QImage& image, const QString& error)
{
    if (index < 0 || index >= m_names.size())
        return;
    // Stored even when the card is out of view, so that a cell made for it later finds the
    // picture.
    m_images[index] = image;
    m_errors[index] = error;
    if (ThumbCell* cell = cellOf(index))
        cell->showCard(index, m_names[index], image, error);
}

bool ThumbPanel::hasPicture(int index) const
{
    return !m_images.value(index).isNull();
}

int ThumbPanel::columns() const
{
    return ThumbGrid::Columns(width(), m_scroll->width());
}

int ThumbPanel::firstShown() const
{
    // Capped at the card count, so the range up to endShown() can be empty but not negative.
    return std::min(cardCount(), m_scroll->value() * columns());
}

int ThumbPanel::endShown() const
{
    return ThumbGrid::LastVisibleCell(height(), columns(), m_scroll->value(), cardCount());
}

ThumbCell* ThumbPanel::cellOf(int index) const
{
    // With card 6 first in view, card 8 is in m_cells[2].
    const int offset = index - firstShown();
    return offset >= 0 && offset < m_cells.size() ? m_cells[offset] : nullptr;
}

void ThumbPanel::LayoutCells()
{
    const int columnCount = columns();
    // Lowering the maximum can move the bar and so run this method again from within. The first
    // card is therefore worked out only afterwards, from the settled position.
    m_scroll->setMaximum(ThumbGrid::ScrollMaximum(cardCount(), columnCount));
    const int first = firstShown();
    const int shown = endShown() - first;
    while (m_cells.size() < shown) {
        auto* cell = new ThumbCell(this);
        connect(cell, &ThumbCell::clicked, this, &ThumbPanel::cardClicked);
        m_cells.append(cell);
    }
    // Cells out of view go, so none keeps a card of an earlier folder or position.
    while (m_cells.size() > shown)
        delete m_cells.takeLast();
    for (int k = 0; k < shown; ++k) {
        const int index = first + k;
        ThumbCell* cell = m_cells[k];
        cell->showCard(index, m_names[index], m_images[index], m_errors[index]);
        cell->placePicture(
            ThumbGrid::CellAt(index, columnCount, m_scroll->value()).picture.topLeft());
        cell->show();
    }
    // New cells are stacked above older children and would cover the caption.
    m_caption->raise();
    Q_EMIT shownChanged(first);
}

void ThumbPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar gets its width before LayoutCells, since columns() subtracts it. Setting the caption
    // to its own text centres it again.
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
    setCaption(caption());
    LayoutCells();
}

void ThumbPanel::wheelEvent(QWheelEvent* event)
{
    // The wheel anywhere over the grid turns the scroll bar.
    QCoreApplication::sendEvent(m_scroll, event);
}
