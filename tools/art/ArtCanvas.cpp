/*
 * Interprets a parsed description as drawing commands on one image. Render sets up the canvas from
 * the leading size command and passes the others to run, which fills in ${name} values and picks a
 * handler or a motif. Drawing commands end in paintItem, where the current shadow is added.
 * Paints, values, the shadow, the random sequence and the painter's transform, opacity and clip
 * carry over from one command to the next, so their order matters. Whole-picture effects stop the
 * painter, change the pixels and start a new one.
 */
#include "ArtCanvas.h"

#include "ArtEffects.h"
#include "ArtPath.h"
#include "ArtValues.h"

#include <QDir>
#include <QFileInfo>
#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>

using namespace ArtValues;

// Draws a script and returns the picture; problems are thrown as ArtError. depth counts nested
// renders: 0 to 4 are accepted, 5 is refused, which ends a chain of descriptions that include each
// other.
QImage ArtCanvas::Render(const ArtScript& script, QSize outputSize, int depth)
{
    if (depth > 4)
        throw ArtError{QStringLiteral("includes nest too deep")};
    if (script.commands.isEmpty() || script.commands.first().op != QLatin1String("size"))
        throw ArtError{QStringLiteral("a description starts with \"size W H\"")};
    ArtCanvas canvas(script, depth);
    canvas.begin(script.commands.first(), outputSize);
    for (int i = 1; i < script.commands.size(); ++i) {
        const ArtCommand& command = script.commands.at(i);
        try {
            canvas.run(command);
        } catch (const ArtError& error) {
            if (error.text.startsWith(QLatin1String("line ")))
                throw;
            throw ArtError{QStringLiteral("line %1 (%2): %3").arg(command.line).arg(command.op, error.text)};
        }
    }
    if (canvas.m_pushed != 0)
        throw ArtError{QStringLiteral("a push has no pop")};
    // Painting has to be finished before the image is handed out.
    canvas.m_painter.end();
    return canvas.m_image;
}

// The fixed seed makes a script give the same picture on each run, unless it sets its own with
// seed.
ArtCanvas::ArtCanvas(const ArtScript& script, int depth) : m_script(script), m_depth(depth), m_random(1) {}

// Sets the coordinate system from the size command and creates a transparent image. The image may
// have more or fewer pixels than the view has units.
void ArtCanvas::begin(const ArtCommand& size, QSize outputSize)
{
    m_view = QSizeF(arg(size, 0), arg(size, 1));
    if (m_view.isEmpty())
        throw ArtError{QStringLiteral("the size is empty")};
    // A default QSize is invalid and means one pixel per unit.
    if (!outputSize.isValid())
        outputSize = m_view.toSize();
    m_image = QImage(outputSize, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    restartPainter();
}

// Starts a fresh painter that maps the view onto the whole image. Earlier transforms, opacity,
// clip and saved states are gone afterwards. m_scale is the mean of both factors and converts
// lengths to pixels where the painter does not: a 400 x 300 view on 800 x 900 pixels gives 2 and
// 3, so m_scale is 2.5.
void ArtCanvas::restartPainter()
{
    if (m_painter.isActive())
        m_painter.end();
    m_painter.begin(&m_image);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const double sx = m_image.width() / m_view.width();
    const double sy = m_image.height() / m_view.height();
    m_scale = (sx + sy) / 2;
    m_painter.scale(sx, sy);
}

// Maps command words to methods, built once on first use. run looks here before it asks for a
// motif, so a motif with one of these names would not be reached.
const QHash<QString, ArtCanvas::Handler>& ArtCanvas::Handlers()
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("view"), &ArtCanvas::view},         {QStringLiteral("seed"), &ArtCanvas::seed},
        {QStringLiteral("gradient"), &ArtCanvas::gradient}, {QStringLiteral("fill"), &ArtCanvas::fillAll},
        {QStringLiteral("rect"), &ArtCanvas::rect},         {QStringLiteral("ellipse"), &ArtCanvas::ellipse},
        {QStringLiteral("circle"), &ArtCanvas::circle},     {QStringLiteral("line"), &ArtCanvas::line},
        {QStringLiteral("path"), &ArtCanvas::path},         {QStringLiteral("text"), &ArtCanvas::text},
        {QStringLiteral("arctext"), &ArtCanvas::arcText},   {QStringLiteral("scatter"), &ArtCanvas::scatter},
        {QStringLiteral("pattern"), &ArtCanvas::pattern},   {QStringLiteral("stripes"), &ArtCanvas::stripes},
        {QStringLiteral("border"), &ArtCanvas::border},     {QStringLiteral("include"), &ArtCanvas::include},
        {QStringLiteral("shadow"), &ArtCanvas::shadow},     {QStringLiteral("push"), &ArtCanvas::push},
        {QStringLiteral("pop"), &ArtCanvas::pop},           {QStringLiteral("translate"), &ArtCanvas::translate},
        {QStringLiteral("rotate"), &ArtCanvas::rotate},     {QStringLiteral("scale"), &ArtCanvas::scale},
        {QStringLiteral("opacity"), &ArtCanvas::opacity},   {QStringLiteral("clip"), &ArtCanvas::clip},
        {QStringLiteral("grain"), &ArtCanvas::grain},       {QStringLiteral("vignette"), &ArtCanvas::vignette},
        {QStringLiteral("blur"), &ArtCanvas::blur},         {QStringLiteral("set"), &ArtCanvas::set},
        {QStringLiteral("use"), &ArtCanvas::use},
    };
    return handlers;
}

// Replaces ${name} in arguments and option values, but not in the command word or option names.
// Unknown names stay as written. Each stored name is tried once, so a value that itself contains
// ${other} is resolved only if "other" comes later in m_values.
ArtCommand ArtCanvas::expanded(const ArtCommand& command) const
{
    if (m_values.isEmpty())
        return command;
    auto expand = [this](QString text) {
        for (auto it = m_values.begin(); it != m_values.end(); ++it)
            text.replace(QStringLiteral("${") + it.key() + QLatin1Char('}'), it.value());
        return text;
    };
    ArtCommand result = command;
    for (QString& word : result.args)
        word = expand(word);
    for (auto it = result.options.begin(); it != result.options.end(); ++it)
        it.value() = expand(it.value());
    return result;
}

// Throws errors without a line number; Render and use add the place.
void ArtCanvas::run(const ArtCommand& given)
{
    const ArtCommand command = expanded(given);
    if (const Handler handler = Handlers().value(command.op))
        (this->*handler)(command);
    else if (const MotifDraw draw = FindMotif(command.op))
        motif(command, draw);
    else
        throw ArtError{QStringLiteral("unknown command")};
}

// index counts from 0, the message from 1: a missing index 2 is reported as argument 3.
double ArtCanvas::arg(const ArtCommand& command, int index) const
{
    if (index >= command.args.size())
        throw ArtError{QStringLiteral("argument %1 is missing").arg(index + 1)};
    return Number(command.args.at(index));
}

QBrush ArtCanvas::paint(const QString& text) const
{
    if (text.isEmpty() || text == QLatin1String("none"))
        return Qt::NoBrush;
    // Named gradients are looked up first, so one called "red" hides the colour of that name.
    const auto named = m_paints.find(text);
    return named != m_paints.end() ? *named : QBrush(Color(text));
}

// Without a stroke option there is no outline. The width is in view units and scales with the
// painter.
QPen ArtCanvas::pen(const ArtCommand& command) const
{
    const QBrush brush = paint(command.option(QStringLiteral("stroke")));
    if (brush.style() == Qt::NoBrush)
        return Qt::NoPen;
    QPen pen(brush, NumberOr(command.option(QStringLiteral("width")), 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt measures dashes in pen widths: 4 and 2 at width 3 give 12 units drawn and 6 left out.
    // Round caps would lengthen each dash by half a width at both ends and eat into the gaps,
    // hence the flat cap.
    if (command.options.contains(QStringLiteral("dash"))) {
        QVector<qreal> dashes;
        for (double d : Numbers(command.option(QStringLiteral("dash"))))
            dashes << d;
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

// Runs draw on the canvas, or on a separate layer when a shadow is wanted, since the shadow is
// derived from the finished item's pixels. draw must use the painter it is given, not m_painter.
void ArtCanvas::paintItem(const std::function<void(QPainter&)>& draw)
{
    if (!m_shadow.on) {
        m_painter.save();
        draw(m_painter);
        m_painter.restore();
        return;
    }
    QImage layer(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHints(m_painter.renderHints());
    // The layer gets the transform but not opacity or clip. Those stay on m_painter and apply when
    // the shadow and the layer are drawn, so the item is not faded twice.
    painter.setTransform(m_painter.transform());
    draw(painter);
    painter.end();
    const QImage shadow = ArtEffects::ShadowOf(layer, m_shadow.color, int(m_shadow.blur * m_scale + 0.5));
    m_painter.save();
    // The layer is already in image pixels; the transform would otherwise be applied a second
    // time. The offset is therefore converted by hand and does not turn with the item: 4 units at
    // m_scale 2.5 are 10 pixels.
    m_painter.resetTransform();
    m_painter.drawImage(m_shadow.offset * m_scale, shadow);
    m_painter.drawImage(0, 0, layer);
    m_painter.restore();
}

// Adds the rotate and alpha options around draw. Moving to the pivot and back makes the item turn
// in place, not around the origin. alpha multiplies the painter's opacity, so 0.5 on a canvas at
// 0.5 gives 0.25.
void ArtCanvas::placed(const ArtCommand& command, QPointF pivot, const std::function<void(QPainter&)>& draw)
{
    paintItem([&](QPainter& painter) {
        if (const double degrees = NumberOr(command.option(QStringLiteral("rotate")), 0)) {
            painter.translate(pivot);
            painter.rotate(degrees);
            painter.translate(-pivot);
        }
        painter.setOpacity(painter.opacity() * NumberOr(command.option(QStringLiteral("alpha")), 1));
        draw(painter);
    });
}

// defaultFill applies only when the fill option is absent; "none" leaves just the outline. The
// shape turns around the centre of its bounding box.
void ArtCanvas::fillAndStroke(const ArtCommand& command, const QPainterPath& shape, const char* defaultFill)
{
    const QBrush brush = paint(command.option(QStringLiteral("fill"), QLatin1String(defaultFill)));
    const QPen outline = pen(command);
    placed(command, shape.boundingRect().center(), [&](QPainter& painter) {
        // Filled first, because the fill would cover the inner half of the outline.
        painter.fillPath(shape, brush);
        painter.strokePath(shape, outline);
    });
}

// Changes the units for the commands that follow while the image keeps its pixels. On 800 x 600
// pixels, "view 100 100" makes a unit 8 pixels wide and 6 high.
void ArtCanvas::view(const ArtCommand& command)
{
    m_view = QSizeF(arg(command, 0), arg(command, 1));
    if (m_view.isEmpty())
        throw ArtError{QStringLiteral("the view is empty")};
    restartPainter();
}

void ArtCanvas::seed(const ArtCommand& command)
{
    m_random.seed(quint32(arg(command, 0)));
}

// Stores a named paint for later fill and stroke options. Words with a colon are stops, the others
// are geometry: "sky linear 0 0 0 300 0:#87ceeb 1:#ffffff" yields four numbers and two stops.
// Coordinates are view units, not relative to the shape, so shapes sharing a gradient show parts
// of one continuous run.
void ArtCanvas::gradient(const ArtCommand& command)
{
    if (command.args.size() < 2)
        throw ArtError{QStringLiteral("a gradient needs a name and a kind")};
    const QString kind = command.args.at(1);
    QList<double> numbers;
    QGradientStops stops;
    for (int i = 2; i < command.args.size(); ++i) {
        const QString& word = command.args.at(i);
        const int colon = word.indexOf(QLatin1Char(':'));
        if (colon < 0)
            numbers << Number(word);
        else
            stops << QGradientStop(Number(word.left(colon)), Color(word.mid(colon + 1)));
    }
    if (stops.size() < 2)
        throw ArtError{QStringLiteral("a gradient needs two stops")};
    QGradient* made = nullptr;
    QLinearGradient linear;
    QRadialGradient radial;
    if (kind == QLatin1String("linear") && numbers.size() == 4) {
        linear = QLinearGradient(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
        made = &linear;
    } else if (kind == QLatin1String("radial") && (numbers.size() == 3 || numbers.size() == 5)) {
        const QPointF centre(numbers.at(0), numbers.at(1));
        // Without FX FY the focal point is the centre.
        radial = QRadialGradient(centre, numbers.at(2), numbers.size() == 5 ? QPointF(numbers.at(3), numbers.at(4)) : centre);
        made = &radial;
    } else {
        throw ArtError{QStringLiteral("a gradient is linear X1 Y1 X2 Y2 or radial CX CY R [FX FY]")};
    }
    made->setStops(stops);
    m_paints.insert(command.args.at(0), QBrush(*made));
}

// Covers the view rectangle under the current transform, so an earlier translate moves it too. A
// missing paint draws nothing.
void ArtCanvas::fillAll(const ArtCommand& command)
{
    const QBrush brush = paint(command.args.value(0));
    paintItem([&](QPainter& painter) { painter.fillRect(QRectF(QPointF(0, 0), m_view), brush); });
}

void ArtCanvas::rect(const ArtCommand& command)
{
    QPainterPath shape;
    const double radius = NumberOr(command.option(QStringLiteral("radius")), 0);
    shape.addRoundedRect(QRectF(arg(command, 0), arg(command, 1), arg(command, 2), arg(command, 3)), radius, radius);
    fillAndStroke(command, shape, "#000000");
}

void ArtCanvas::ellipse(const ArtCommand& command)
{
    QPainterPath shape;
    shape.addEllipse(QPointF(arg(command, 0), arg(command, 1)), arg(command, 2), arg(command, 3));
    fillAndStroke(command, shape, "#000000");
}

void ArtCanvas::circle(const ArtCommand& command)
{
    QPainterPath shape;
    shape.addEllipse(QPointF(arg(command, 0), arg(command, 1)), arg(command, 2), arg(command, 2));
    fillAndStroke(command, shape, "#000000");
}

void ArtCanvas::line(const ArtCommand& command)
{
    const QLineF segment(arg(command, 0), arg(command, 1), arg(command, 2), arg(command, 3));
    ArtCommand stroked = command;
    // pen gives no pen without a stroke, and a line has no fill to fall back on, so it would be
    // invisible.
    if (!stroked.options.contains(QStringLiteral("stroke")))
        stroked.options.insert(QStringLiteral("stroke"), QStringLiteral("#000000"));
    const QPen outline = pen(stroked);
    placed(command, segment.center(), [&](QPainter& painter) {
        painter.setPen(outline);
        painter.drawLine(segment);
    });
}

void ArtCanvas::path(const ArtCommand& command)
{
    if (command.args.isEmpty())
        throw ArtError{QStringLiteral("path data is missing")};
    // Paths are often open strokes, so unlike rect or ellipse they are not filled unless asked.
    fillAndStroke(command, ParseArtPath(command.args.at(0)), "none");
}

// Draws one motif at X Y with the given size. Colours that are not given keep the defaults in
// MotifSpec. The random generator is shared, so numbers a motif takes shift the sequence for later
// commands.
void ArtCanvas::motif(const ArtCommand& command, MotifDraw draw)
{
    MotifSpec spec;
    spec.command = &command;
    spec.random = &m_random;
    for (auto [key, target] : {std::pair{"color", &spec.color}, {"color2", &spec.color2}, {"color3", &spec.color3}})
        if (command.options.contains(QLatin1String(key)))
            *target = Color(command.option(QLatin1String(key)));
    const QPointF at(arg(command, 0), arg(command, 1));
    const double size = arg(command, 2);
    const double degrees = NumberOr(command.option(QStringLiteral("rotate")), 0);
    const double alpha = NumberOr(command.option(QStringLiteral("alpha")), 1);
    // placed is not used here: drawMotif already turns the motif around its own position, and
    // placed would apply rotate and alpha again.
    paintItem([&](QPainter& painter) {
        painter.setOpacity(painter.opacity() * alpha);
        drawMotif(painter, draw, at, size, degrees, spec);
    });
}

// Sets up coordinates in which 100 units equal size, so size 50 scales by 0.5. flip mirrors inside
// the rotation and leaves the angle as given. The motif also receives the real size.
void ArtCanvas::drawMotif(QPainter& painter, MotifDraw draw, QPointF at, double size, double degrees,
                          const MotifSpec& spec)
{
    painter.save();
    painter.translate(at);
    painter.rotate(degrees);
    const double unit = size / 100;
    painter.scale(spec.yes("flip") ? -unit : unit, unit);
    MotifSpec sized = spec;
    sized.size = size;
    draw(painter, sized);
    painter.restore();
}

// Stays in force for later items until "shadow off"; push and pop do not save it.
void ArtCanvas::shadow(const ArtCommand& command)
{
    if (command.args.value(0) == QLatin1String("off")) {
        m_shadow.on = false;
        return;
    }
    m_shadow.on = true;
    m_shadow.blur = arg(command, 0);
    m_shadow.offset = QPointF(arg(command, 1), arg(command, 2));
    m_shadow.color = Color(command.args.value(3, QStringLiteral("#000000@0.35")));
}

// Saves the painter's transform, opacity and clip. Paints, values and the shadow are not part of
// it.
void ArtCanvas::push(const ArtCommand&)
{
    m_painter.save();
    ++m_pushed;
}

void ArtCanvas::pop(const ArtCommand&)
{
    if (m_pushed == 0)
        throw ArtError{QStringLiteral("pop without push")};
    m_painter.restore();
    --m_pushed;
}

void ArtCanvas::translate(const ArtCommand& command)
{
    m_painter.translate(arg(command, 0), arg(command, 1));
}

void ArtCanvas::rotate(const ArtCommand& command)
{
    // The pivot counts only when both coordinates are given. "rotate 90 50 50" takes the point
    // 60,50 to 50,60.
    const QPointF pivot(command.args.size() >= 3 ? arg(command, 1) : 0, command.args.size() >= 3 ? arg(command, 2) : 0);
    m_painter.translate(pivot);
    m_painter.rotate(arg(command, 0));
    m_painter.translate(-pivot);
}

// One factor serves both axes. m_scale is not touched, so shadow offsets and blur keep their size.
void ArtCanvas::scale(const ArtCommand& command)
{
    const double factor = arg(command, 0);
    m_painter.scale(factor, command.args.size() >= 2 ? arg(command, 1) : factor);
}

// Sets the opacity outright, unlike the alpha option: 0.5 given twice is still 0.5.
void ArtCanvas::opacity(const ArtCommand& command)
{
    m_painter.setOpacity(arg(command, 0));
}

void ArtCanvas::clip(const ArtCommand& command)
{
    QPainterPath area;
    const double radius = NumberOr(command.option(QStringLiteral("radius")), 0);
    area.addRoundedRect(QRectF(arg(command, 0), arg(command, 1), arg(command, 2), arg(command, 3)), radius, radius);
    // Clips only narrow one another; the wider area comes back with pop or a restarted painter.
    m_painter.setClipPath(area, Qt::IntersectClip);
}

void ArtCanvas::grain(const ArtCommand& command)
{
    // The restart below discards saved painter states, and a later pop would have nothing to
    // restore.
    if (m_pushed != 0)
        throw ArtError{QStringLiteral("effects apply to the whole picture, outside push and pop")};
    m_painter.end();
    // Changes what has been drawn so far, not later items. It takes one number from the shared
    // sequence, so adding grain alters random results after it.
    ArtEffects::Grain(m_image, int(arg(command, 0)), m_random.generate());
    restartPainter();
}

void ArtCanvas::vignette(const ArtCommand& command)
{
    if (m_pushed != 0)
        throw ArtError{QStringLiteral("effects apply to the whole picture, outside push and pop")};
    m_painter.end();
    ArtEffects::Vignette(m_image, Color(command.option(QStringLiteral("color"), QStringLiteral("#000000"))), arg(command, 0));
    restartPainter();
}

void ArtCanvas::blur(const ArtCommand& command)
{
    if (m_pushed != 0)
        throw ArtError{QStringLiteral("effects apply to the whole picture, outside push and pop")};
    m_painter.end();
    // The radius is rounded to pixels: 2 units at m_scale 2.5 give 5.
    ArtEffects::Blur(m_image, int(arg(command, 0) * m_scale + 0.5));
    restartPainter();
}

// Replaces an earlier value of the same name. run has already expanded the arguments, so a ${name}
// in the value is fixed at this moment and does not follow later changes.
void ArtCanvas::set(const ArtCommand& command)
{
    if (command.args.size() != 2)
        throw ArtError{QStringLiteral("set takes a name and a value")};
    m_values.insert(command.args.at(0), command.args.at(1));
}

// Runs another file's commands on this same canvas, so values, paints and transforms it sets
// remain afterwards. The name is resolved against the folder of the main script, also for a part
// used by another part.
void ArtCanvas::use(const ArtCommand& command)
{
    if (command.args.isEmpty())
        throw ArtError{QStringLiteral("use needs a file")};
    // Five levels of parts can run and a sixth is refused, which stops a file that uses itself.
    if (m_using > 4)
        throw ArtError{QStringLiteral("parts nest too deep")};
    ArtScript part;
    QString error;
    if (!ReadArtScript(QFileInfo(QFileInfo(m_script.file).dir(), command.args.first()).filePath(), part, &error))
        throw ArtError{error};
    ++m_using;
    for (const ArtCommand& partCommand : part.commands) {
        // A part may be a complete description with its own size; here the canvas already has one.
        if (partCommand.op == QLatin1String("size"))
            continue;
        try {
            run(partCommand);
        } catch (const ArtError& problem) {
            --m_using;
            throw ArtError{QStringLiteral("%1 line %2: %3").arg(command.args.first()).arg(partCommand.line).arg(problem.text)};
        }
    }
    --m_using;
}
