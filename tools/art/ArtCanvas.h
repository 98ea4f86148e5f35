#pragma once
#include "ArtScript.h"
#include "Motifs.h"

#include <QBrush>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <functional>

// Draws a picture description. Commands (arguments, then options):
//   size W H                      the picture's size; first command
//   view W H                      the coordinates the commands use, when not the size's
//   seed N                        the start of the random numbers of scatter and grain
//   gradient NAME linear X1 Y1 X2 Y2 STOP...  /  gradient NAME radial CX CY R STOP...
//                                 a named paint; a stop is "position:colour"
//   fill PAINT                    paints the whole picture
//   rect X Y W H  /  ellipse CX CY RX RY  /  circle CX CY R  /  line X1 Y1 X2 Y2
//   path "M 0 0 C ..."            shapes; fill=PAINT stroke=PAINT width=N radius=N dash=a,b
//   text "TEXT" X Y               lettering at baseline Y; font= size= color= align= bold=
//                                 italic= weight= spacing= leading= outline= outlinewidth=
//   arctext "TEXT" CX CY R        lettering along the top of a circle; angle= (-90: top)
//   MOTIF X Y SIZE                a motif (Motifs.h); color= color2= color3= rotate= alpha=
//   scatter MOTIF                 motifs spread evenly at random: count= area= size= colors=
//                                 rotate= alpha= avoid="x,y,w,h;..." spacing=
//   pattern MOTIF                 motifs on a lattice: spacing= size= color= area= stagger=
//   stripes                       bars: angle= width= gap= color= area=
//   border STYLE                  line, double, dots, dashes or scallop: inset= color= width=
//   include "FILE" X Y W H        another description drawn into the rectangle; rotate= mat=
//   shadow BLUR DX DY COLOUR / shadow off   soft shadow under what follows
//   push / pop, translate X Y, rotate DEG [CX CY], scale S, opacity A, clip X Y W H radius=
//   grain N, vignette STRENGTH color=, blur N   effects on everything drawn so far
//   set NAME VALUE                ${NAME} in later commands reads VALUE
//   use "FILE"                    runs the commands of a shared part here (its size is skipped)
// Shapes, lettering and motifs take rotate=DEG (about their own place) and alpha=A.
class ArtCanvas {
public:
    // The picture at outputSize (the description's size when empty). Throws ArtError.
    static QImage Render(const ArtScript& script, QSize outputSize = QSize(), int depth = 0);

private:
    using Handler = void (ArtCanvas::*)(const ArtCommand&);

    ArtCanvas(const ArtScript& script, int depth);
    void begin(const ArtCommand& size, QSize outputSize);
    void run(const ArtCommand& command);
    static const QHash<QString, Handler>& Handlers();

    // Draws one item, with the shadow when one is set.
    void paintItem(const std::function<void(QPainter&)>& draw);
    // Runs draw with the painter turned by the command's rotate= about pivot and its alpha=.
    void placed(const ArtCommand& command, QPointF pivot, const std::function<void(QPainter&)>& draw);
    void restartPainter();

    double arg(const ArtCommand& command, int index) const;
    QBrush paint(const QString& text) const;
    QPen pen(const ArtCommand& command) const;
    void fillAndStroke(const ArtCommand& command, const QPainterPath& shape, const char* defaultFill);
    double deviceScale() const { return m_scale; }

    void view(const ArtCommand& command);
    void seed(const ArtCommand& command);
    void gradient(const ArtCommand& command);
    void fillAll(const ArtCommand& command);
    void rect(const ArtCommand& command);
    void ellipse(const ArtCommand& command);
    void circle(const ArtCommand& command);
    void line(const ArtCommand& command);
    void path(const ArtCommand& command);
    void text(const ArtCommand& command);
    void arcText(const ArtCommand& command);
    void motif(const ArtCommand& command, MotifDraw draw);
    void scatter(const ArtCommand& command);
    void pattern(const ArtCommand& command);
    void stripes(const ArtCommand& command);
    void border(const ArtCommand& command);
    void include(const ArtCommand& command);
    void shadow(const ArtCommand& command);
    void push(const ArtCommand& command);
    void pop(const ArtCommand& command);
    void translate(const ArtCommand& command);
    void rotate(const ArtCommand& command);
    void scale(const ArtCommand& command);
    void opacity(const ArtCommand& command);
    void clip(const ArtCommand& command);
    void grain(const ArtCommand& command);
    void vignette(const ArtCommand& command);
    void blur(const ArtCommand& command);
    void set(const ArtCommand& command);
    void use(const ArtCommand& command);
    ArtCommand expanded(const ArtCommand& command) const;

    // Draws a motif at a place (used by the motif command, scatter and pattern).
    void drawMotif(QPainter& painter, MotifDraw draw, QPointF at, double size, double degrees,
                   const MotifSpec& spec);
    QRectF areaOf(const ArtCommand& command) const;

    const ArtScript& m_script;
    int m_depth;
    QImage m_image;
    QPainter m_painter;
    QSizeF m_view;
    double m_scale = 1;
    int m_pushed = 0;
    QHash<QString, QBrush> m_paints;
    QHash<QString, QString> m_values;
    int m_using = 0; // parts within parts
    QRandomGenerator m_random;
    struct {
        bool on = false;
        double blur = 0;
        QPointF offset;
        QColor color;
    } m_shadow;
};
