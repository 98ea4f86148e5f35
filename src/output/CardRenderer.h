#pragma once
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QPainter;

// A font as it looks on the card, for a painter on any device: point sizes are the card
// picture's (96 dots per inch), whatever the device's resolution.
QFont CardFont(const QFont& font, const QPainter& painter);

// One text box as it is drawn: its lines as the editor breaks them, the label's top-left corner
// and width, and the box's "Alignment" value (0 left, 1 right, 2 centred, anything else left).
struct CardText {
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
    QPoint position;
    int width = 0;
    int alignment = 0;
};

// One photograph: its own pixels, the frame of its box and where its top-left corner sits
// inside the frame (negative when panned past the frame's edge).
struct CardPhoto {
    QImage image;
    QRect frame;
    QPoint offset;
};

// Everything a card picture is made of, in drawing order.
struct CardLayers {
    QSize size;
    QImage background;
    QList<CardText> texts;
    QList<CardPhoto> photos;
    bool promotionBand = true;
    QString webHost;
};

// Flattens a card into one picture: the background unscaled, the text lines where they fall
// (not clipped to their boxes), the photos on top cut at their frames, then the band.
class CardRenderer {
    Q_DECLARE_TR_FUNCTIONS(CardRenderer)

public:
    static constexpr int BandHeight = 34;
    static QString BandLine1();
    static QString BandLine2(const QString& webHost);

    // The picture's size: the card, and the band below it when the band is on.
    static QSize OutputSize(const CardLayers& card);
    static QImage Render(const CardLayers& card);
    // Draws the card in card pixels onto any painter (a picture, a printer, a PDF): scale the
    // painter to place it. Text stays text and pictures keep their own pixels.
    static void Compose(QPainter& painter, const CardLayers& card);

private:
    static bool coversCard(const CardLayers& card);
    static void drawText(QPainter& painter, const CardText& text);
    static void drawPhoto(QPainter& painter, const CardPhoto& photo);
    static void drawBand(QPainter& painter, int cardHeight, int width, const QString& webHost);
};
