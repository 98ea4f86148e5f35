/*
 * Turns the open card into one flat picture and leaves it on the clipboard and in a temporary
 * file. Which boxes take part, their alignment and the photo files come from the card's INI file,
 * read once per render, while geometry, fonts and text come from the live controls. The gathered
 * layers go to CardRenderer::Render, and the picture box count picks the BMP or JPEG name. That
 * choice stays in a global until the next render.
 */
#include "output/RenderCard.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "base/StrToInt.h"
#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/TextWrap.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

bool OutputIsBitmap = false;

namespace {

// The INI working copy read once, so one render sees one state of the card.
class CardIni {
public:
    explicit CardIni(const QString& path)
        : m_values(IniValues::fromFile(path))
    {
    }
    QString value(const char* kind, int number, const char* key, const QString& defaultValue) const
    {
        // Joins kind and number into one name, so "Textbox" and 3 look up "Textbox3".
        return m_values.string(
            QLatin1String(kind) + QString::number(number), QLatin1String(key), defaultValue);
    }

private:
    IniValues m_values;
};

// The picture a control already shows when it shows that file; read from the file otherwise.
QImage PictureOf(const PictureControl* control, const QString& file)
{
    // Both tests matter: a control naming another file would give the wrong picture, and one
    // naming the right file may still hold a null image.
    if (control->FileName == file && !control->image().isNull())
        return control->image();
    return PictureIO::Load(file);
}

QList<CardText> GatherTexts(const CardCanvas& canvas, const CardIni& ini)
{
    QList<CardText> texts;
    for (int n = 1; n <= CardCanvas::MaxTextBoxes; ++n) {
        // The match is exact and a missing key defaults to "No", so a box takes part only when the
        // INI says "Yes".
        if (ini.value("Textbox", n, "Visible", QStringLiteral("No")) != QLatin1String("Yes"))
            continue;
        const TextBoxGroup group = canvas.textBox(n);
        if (!group.label || !group.memo)
            continue;
        CardText text;
        text.font = group.memo->font();
        text.color = group.label->textColor();
        text.alignment = StrToInt(ini.value("Textbox", n, "Alignment", QStringLiteral("0")));
        text.position = group.label->pos();
        text.width = group.label->width();
        // Needs the font and width set above, because they decide where the lines break.
        text.lines = WrapLines(group.memo->toPlainText(), text.font, text.width);
        texts << text;
    }
    return texts;
}

QList<CardPhoto> GatherPhotos(const CardCanvas& canvas, const CardIni& ini)
{
    QList<CardPhoto> photos;
    for (int n = 1; n <= CardCanvas::MaxPictureBoxes; ++n) {
        const QString file = ini.value("Picturebox", n, "Filename", QString());
        const PictureBoxGroup group = canvas.pictureBox(n);
        if (file.isEmpty() || !group.box || !group.photo)
            continue;
        photos << CardPhoto { PictureOf(group.photo, file), group.box->geometry(),
            group.photo->pos() };
    }
    return photos;
}

} // namespace

QString RenderedCardFile(bool bitmap)
{
    return PathIn(
        ProgramFolder(), bitmap ? QStringLiteral("temp.bmp") : QStringLiteral("temp.jpg"));
}

CardLayers GatherCardLayers(const CardCanvas& canvas, const TOpenCard& card)
{
    const CardIni ini(card.IniFile);
    CardLayers layers;
    layers.size = canvas.picture()->size();
    layers.background = PictureOf(canvas.picture(), card.PictureFile);
    if (canvas.state().textBoxCount != 0)
        layers.texts = GatherTexts(canvas, ini);
    if (canvas.state().pictureBoxCount > 0)
        layers.photos = GatherPhotos(canvas, ini);
    layers.promotionBand = Settings::AppendPromo.read();
    layers.webHost = QStringLiteral(VELLOMA_WEB_HOST);
    return layers;
}

QString RenderCard(const CardCanvas& canvas, const TOpenCard& card)
{
    // This is the reverse of the test that gathers photos in GatherCardLayers, so a card rendered
    // with photos gets the JPEG name.
    OutputIsBitmap = canvas.state().pictureBoxCount <= 0;
    const QString path = RenderedCardFile(OutputIsBitmap);
    const QImage picture = CardRenderer::Render(GatherCardLayers(canvas, card));
    // Done before the file is written, so the clipboard holds the new picture even when saving
    // fails and the empty text is returned.
    QGuiApplication::clipboard()->setImage(picture);
    return PictureIO::SaveScratch(picture, path) ? path : QString();
}
