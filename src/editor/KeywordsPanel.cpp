/*
 * Edits two values of the open card, keywords and artist, in a pair of line edits. Loading reads
 * both from the INI with signals blocked, while a text change at any other time goes through
 * writeField, which records the INI write in the card history. Each field keeps its own merge id,
 * so typing in one is never merged with typing in the other.
 */
#include "editor/KeywordsPanel.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardHistory.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(KeywordsPanel)
};

} // namespace

namespace {

const QString MainSection = QStringLiteral("Main");

} // namespace

KeywordsPanel::KeywordsPanel(const TOpenCard& card, CardHistory& history, QWidget* parent)
    : QFrame(parent)
    , m_card(card)
    , m_history(history)
{
    setObjectName(QStringLiteral("pnl_Keywords"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Still hidden here, the panel gets its resize event only before it is first shown, when both
    // fields exist for pnl_KeywordsResize to lay out.
    resize(446, 49);

    m_keywordsCaption = new QLabel(Tr::tr("Keywords:"), this);
    m_keywordsCaption->setObjectName(QStringLiteral("StaticText1"));
    m_keywordsCaption->move(8, 4);
    m_keywords = new QLineEdit(this);
    m_keywords->setObjectName(QStringLiteral("txt_Keywords"));
    m_keywords->setAccessibleName(Tr::tr("Keywords"));
    m_keywords->setGeometry(8, 20, 252, 21);
    m_keywordsCaption->setBuddy(m_keywords);

    m_artistCaption = new QLabel(Tr::tr("Artist:"), this);
    m_artistCaption->setObjectName(QStringLiteral("lbl_Artist"));
    m_artistCaption->move(276, 4);
    m_artist = new QLineEdit(this);
    m_artist->setObjectName(QStringLiteral("txt_Artist"));
    m_artist->setAccessibleName(Tr::tr("Artist"));
    m_artist->setGeometry(276, 20, 165, 21);
    m_artistCaption->setBuddy(m_artist);

    connect(m_keywords, &QLineEdit::textChanged, this, &KeywordsPanel::txt_KeywordsChange);
    connect(m_artist, &QLineEdit::textChanged, this, &KeywordsPanel::txt_ArtistChange);
    // Leaving a field ends its burst of typing; coming back starts another.
    connect(m_keywords, &QLineEdit::editingFinished, this, [this] { m_keywordsBurst = -1; });
    // Return also emits editingFinished, so it splits the typing into two undo steps without the
    // focus moving.
    connect(m_artist, &QLineEdit::editingFinished, this, [this] { m_artistBurst = -1; });
    // An explicit hide keeps the panel from appearing along with its parent; it needs its own
    // show.
    hide();
}

void KeywordsPanel::showCardValues()
{
    const IniValues ini = IniValues::fromFile(m_card.IniFile);
    // The card's own values are no edit of it.
    const QSignalBlocker quietKeywords(m_keywords), quietArtist(m_artist);
    m_keywords->setText(ini.string(MainSection, QStringLiteral("Keywords"), QString()));
    m_artist->setText(ini.string(MainSection, QStringLiteral("Artist"), QString()));
}

void KeywordsPanel::txt_KeywordsChange(const QString& text)
{
    writeField(QStringLiteral("Keywords"), text, Tr::tr("Edit Keywords"), m_keywordsBurst);
}

void KeywordsPanel::txt_ArtistChange(const QString& text)
{
    writeField(QStringLiteral("Artist"), text, Tr::tr("Edit Artist"), m_artistBurst);
}

void KeywordsPanel::writeField(
    const QString& key, const QString& text, const QString& change, int& burst)
{
    if (m_card.IniFile.isEmpty())
        return;
    // The first change takes an id and later ones reuse it: typing "abc" makes three records under
    // one id.
    if (burst < 0)
        burst = m_history.newMergeId();
    // The write captures by reference, so it must run before this call returns.
    m_history.record(
        change, [&] { WriteIniString(m_card.IniFile, MainSection, key, text); }, burst);
}

void KeywordsPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    pnl_KeywordsResize();
}

void KeywordsPanel::pnl_KeywordsResize()
{
    // The artist field keeps its width and the keywords take the rest: at width 446, artistLeft is
    // 446 - 165 - 8 = 273 and the keywords get 257, ending at 265, 8 pixels short of it.
    const int artistLeft = contentsRect().width() - m_artist->width() - 8;
    m_artist->move(artistLeft, m_artist->y());
    m_artistCaption->move(artistLeft, m_artistCaption->y());
    m_keywords->resize(artistLeft - 16, m_keywords->height());
}
