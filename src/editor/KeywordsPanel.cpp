#include "editor/KeywordsPanel.h"

#include "card/CardFile.h"
#include "card/IniFile.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString MainSection = QStringLiteral("Main");

} // namespace

KeywordsPanel::KeywordsPanel(const TOpenCard& card, QWidget* parent)
    : QFrame(parent)
    , m_card(card)
{
    setObjectName(QStringLiteral("pnl_Keywords"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    resize(446, 49);

    m_keywordsCaption = new QLabel(QStringLiteral("Keywords:"), this);
    m_keywordsCaption->setObjectName(QStringLiteral("StaticText1"));
    m_keywordsCaption->move(8, 4);
    m_keywords = new QLineEdit(this);
    m_keywords->setObjectName(QStringLiteral("txt_Keywords"));
    m_keywords->setAccessibleName(QStringLiteral("Keywords"));
    m_keywords->setGeometry(8, 20, 252, 21);
    m_keywordsCaption->setBuddy(m_keywords);

    m_artistCaption = new QLabel(QStringLiteral("Artist:"), this);
    m_artistCaption->setObjectName(QStringLiteral("lbl_Artist"));
    m_artistCaption->move(276, 4);
    m_artist = new QLineEdit(this);
    m_artist->setObjectName(QStringLiteral("txt_Artist"));
    m_artist->setAccessibleName(QStringLiteral("Artist"));
    m_artist->setGeometry(276, 20, 165, 21);
    m_artistCaption->setBuddy(m_artist);

    connect(m_keywords, &QLineEdit::textChanged, this, &KeywordsPanel::txt_KeywordsChange);
    connect(m_artist, &QLineEdit::textChanged, this, &KeywordsPanel::txt_ArtistChange);
    hide();
}

void KeywordsPanel::showCardValues()
{
    const IniValues ini = IniValues::fromFile(m_card.IniFile);
    m_keywords->setText(ini.string(MainSection, QStringLiteral("Keywords"), QString()));
    m_artist->setText(ini.string(MainSection, QStringLiteral("Artist"), QString()));
}

void KeywordsPanel::txt_KeywordsChange(const QString& text)
{
    if (!m_card.IniFile.isEmpty())
        WriteIniString(m_card.IniFile, MainSection, QStringLiteral("Keywords"), text);
}

void KeywordsPanel::txt_ArtistChange(const QString& text)
{
    if (!m_card.IniFile.isEmpty())
        WriteIniString(m_card.IniFile, MainSection, QStringLiteral("Artist"), text);
}

void KeywordsPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    pnl_KeywordsResize();
}

void KeywordsPanel::pnl_KeywordsResize()
{
    const int artistLeft = contentsRect().width() - m_artist->width() - 8;
    m_artist->move(artistLeft, m_artist->y());
    m_artistCaption->move(artistLeft, m_artistCaption->y());
    m_keywords->resize(artistLeft - 16, m_keywords->height());
}
