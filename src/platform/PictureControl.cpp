/*
 * Draws one picture, or the reason there is none, on a plain background. Loading, clearing,
 * setting an image and reporting a failure each renew the picture and the error text together and
 * ask for a repaint, so a stale message does not outlive its picture. Painting then takes the
 * position from pictureRect().
 */
#include "platform/PictureControl.h"
#include "platform/Accessibility.h"

#include <QCoreApplication>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers every pixel with the background colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAccessibleRole(this, QAccessible::Graphic);
}

bool PictureControl::Load()
{
    // Let the window finish repainting before a possibly slow decode.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_image = PictureIO::Load(FileName, &m_error);
    // A failed load leaves the control at its present size.
    if (AutoSize && !m_image.isNull())
        resize(m_image.size());
    update();
    return !m_image.isNull();
}

void PictureControl::Clear()
{
    m_image = QImage();
    m_error.clear();
    update();
}

void PictureControl::setImage(const QImage& image)
{
    m_image = image;
    m_error.clear();
    update();
}

void PictureControl::showFailure(const QString& error)
{
    m_image = QImage();
    m_error = error;
    update();
}

QRect PictureControl::pictureRect() const
{
    // Without a picture the rectangle is empty.
    if (m_image.isNull())
        return QRect();
    const QSize fitted = PictureIO::FittedSize(m_image.size(), size(), FitIn);
    if (!CenterImage)
        return QRect(QPoint(0, 0), fitted);
    // Half the spare room goes on each side: a picture fitted to 100 x 50 in a 200 x 80 control
    // starts at (50, 15).
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColor);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), m_image);
    } else if (ShowError && !m_error.isEmpty()) {
        // Whatever the background colour, the reason stays legible.
        painter.setPen(BackgroundColor.lightness() < 128 ? Qt::white : Qt::black);
        painter.drawText(
            rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_error);
    }
}
