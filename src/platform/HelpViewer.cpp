/*
 * Shows help topics in a browser beside a list of index keywords, both fed from one HelpFile.
 * openFile() must succeed before there is anything to show; it also fills the list. Keywords, list
 * entries and the Contents and Index buttons lead to showTopic(), which sets a "help:" URL on the
 * browser. The browser settles which topic that URL means in doSetSource() and fetches its page in
 * loadResource().
 */
#include "platform/HelpViewer.h"
#include "platform/SideWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString TopicScheme = QStringLiteral("help");

// The fragment is left out when the anchor is the topic's own: "sending" in topic "sending" gives
// "help:sending", while "reply" inside it gives "help:sending#reply".
QUrl TopicUrl(const QString& topic, const QString& anchor = QString())
{
    QUrl url;
    url.setScheme(TopicScheme);
    url.setPath(topic);
    if (!anchor.isEmpty() && anchor != topic)
        url.setFragment(anchor);
    return url;
}

} // namespace

// Pages are topics of the help file: "help:topic#anchor". A link "#anchor" leads to the
// topic that holds the anchor; web and mail links go to the desktop.
class HelpViewer::Browser : public QTextBrowser {
public:
    Browser(const HelpFile& help, QWidget* parent)
        : QTextBrowser(parent)
        , m_help(help)
    {
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Only HTML under the help scheme comes from the help file; other resources take the base
        // class's route.
        if (type == QTextDocument::HtmlResource && name.scheme() == TopicScheme)
            return m_help.topicPage(name.path());
        return QTextBrowser::loadResource(type, name);
    }

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override
    {
        // A relative URL has no scheme but is still a link within the help, so it must not go to
        // the desktop.
        if (name.scheme() != TopicScheme && !name.isRelative()) {
            QDesktopServices::openUrl(name);
            return;
        }
        const QString anchor = name.fragment();
        // The fragment outranks the path: "help:index#sending" goes to the topic that holds
        // "sending", whichever page the link stood on.
        const QString topic = anchor.isEmpty() ? name.path() : m_help.topicOfAnchor(anchor);
        // An anchor that no topic holds leaves the present page on show.
        if (topic.isEmpty())
            return;
        QTextBrowser::doSetSource(TopicUrl(topic, anchor), type);
    }

private:
    // The viewer's own HelpFile, which openFile() refills in place, so pages loaded afterwards
    // come from the new file.
    const HelpFile& m_help;
};

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_Help"));
    setWindowTitle(tr("Velloma Help"));
    SetUpSideWindow(this);
    resize(780, 560);

    auto* contents = new QPushButton(tr("&Contents"), this);
    contents->setObjectName(QStringLiteral("btn_Contents"));
    auto* index = new QPushButton(tr("&Index"), this);
    index->setObjectName(QStringLiteral("btn_Index"));
    auto* back = new QPushButton(tr("&Back"), this);
    back->setObjectName(QStringLiteral("btn_Back"));
    auto* forward = new QPushButton(tr("&Forward"), this);
    forward->setObjectName(QStringLiteral("btn_Forward"));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txt_Find"));
    m_find->setPlaceholderText(tr("Type a word to look up"));
    m_find->setAccessibleName(tr("Look up"));
    m_find->setClearButtonEnabled(true);

    m_index = new QListWidget(this);
    m_index->setObjectName(QStringLiteral("lst_Index"));
    m_index->setAccessibleName(tr("Help index"));
    m_index->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_index->setTextElideMode(Qt::ElideRight);
    m_browser = new Browser(m_help, this);
    m_browser->setObjectName(QStringLiteral("txt_Topic"));
    m_browser->setAccessibleName(tr("Help topic"));
    auto* panes = new QSplitter(this);
    panes->addWidget(m_index);
    panes->addWidget(m_browser);
    panes->setStretchFactor(1, 1);
    panes->setSizes({ 230, 550 });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { contents, index, back, forward }) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    buttons->addWidget(new QLabel(tr("Look up:"), this));
    buttons->addWidget(m_find, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(panes, 1);

    // The first topic of the document serves as the contents; without topics the name is empty and
    // showTopic() does nothing.
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(m_help.topics().value(0)); });
    connect(index, &QPushButton::clicked, this, [this] { showIndexAt(m_find->text()); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { showKeyword(m_find->text()); });
    connect(m_find, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing moves the index to the first keyword that fits, as a partial key.
        if (const QList<QListWidgetItem*> at = m_index->findItems(text, Qt::MatchStartsWith);
            !at.isEmpty())
            m_index->setCurrentItem(at.first());
    });
    // Where a click also activates an item, both signals arrive and the second merely asks for the
    // same topic again.
    connect(m_index, &QListWidget::itemActivated, this, &HelpViewer::openIndexItem);
    connect(m_index, &QListWidget::itemClicked, this, &HelpViewer::openIndexItem);
    back->setEnabled(false);
    forward->setEnabled(false);
}

// Closing the window deletes it and the QPointer turns null, so the next call makes a new viewer,
// which has no file until openFile() is called.
HelpViewer* HelpViewer::Instance()
{
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        // An open help window does not keep the program running once its other windows are closed.
        viewer->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return viewer;
}

bool HelpViewer::openFile(const QString& path)
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    // The file already open is not read again, which keeps the page on show and its history.
    if (canonical == m_path)
        return true;
    if (!m_help.load(canonical))
        return false;
    m_path = canonical;
    if (!m_help.title().isEmpty())
        setWindowTitle(m_help.title());
    // The history refers to topics of the previous file.
    m_browser->clearHistory();
    m_index->clear();
    // Counting takes a pass of its own, because the first of two equal keywords must already be
    // shown with its topic. The count ignores case: "Print" and "print" make 2.
    QHash<QString, int> uses;
    for (const HelpFile::Keyword& keyword : m_help.keywords())
        ++uses[keyword.text.toLower()];
    for (const HelpFile::Keyword& keyword : m_help.keywords()) {
        // A keyword of several topics is listed once for each, named with its topic.
        const QString topic = m_help.topicTitle(m_help.topicOfAnchor(keyword.anchor));
        auto* item = new QListWidgetItem(uses.value(keyword.text.toLower()) > 1
                ? keyword.text + QStringLiteral(" (") + topic + QLatin1Char(')')
                : keyword.text,
            m_index);
        // The anchor travels with the item, so opening it does not depend on the text, which may
        // have a topic title added.
        item->setData(Qt::UserRole, keyword.anchor);
        item->setToolTip(topic);
    }
    return true;
}

// An empty keyword matches no topic by its start, so the index opens at its first keyword.
void HelpViewer::showKeyword(const QString& keyword)
{
    const HelpFile::LookUp found = m_help.lookUp(keyword);
    if (!found.anchor.isEmpty())
        showTopic(found.anchor);
    else
        showIndexAt(found.indexKeyword);
}

void HelpViewer::showTopic(const QString& anchor)
{
    // An unknown anchor yields a URL with an empty path and that fragment, which doSetSource()
    // drops.
    if (!anchor.isEmpty())
        m_browser->setSource(TopicUrl(m_help.topicOfAnchor(anchor), anchor));
}

void HelpViewer::showIndexAt(const QString& keyword)
{
    // The index page has to be loaded first, since the search below runs in whatever page the
    // browser holds.
    showTopic(HelpFile::IndexTopic);
    const HelpFile::LookUp found = m_help.lookUp(keyword);
    // lookUp() leaves indexKeyword empty when the key leads to a single topic; the key itself then
    // serves to find the place. So "zz" may come here from showKeyword() as the last keyword,
    // "Zoom", and is looked up under that name.
    const QString at = found.indexKeyword.isEmpty() ? keyword : found.indexKeyword;
    // Matching by the start also finds entries listed as "keyword (topic)".
    const QList<QListWidgetItem*> items = m_index->findItems(at, Qt::MatchStartsWith);
    if (!items.isEmpty()) {
        m_index->setCurrentItem(items.first());
        m_index->scrollToItem(items.first(), QAbstractItemView::PositionAtTop);
    }
    // The index page, too, is shown at the keyword, which is marked.
    m_browser->moveCursor(QTextCursor::Start);
    if (!at.isEmpty())
        m_browser->find(at);
    m_index->setFocus();
}

void HelpViewer::openIndexItem(QListWidgetItem* item)
{
    if (item)
        showTopic(item->data(Qt::UserRole).toString());
}

QString HelpViewer::currentTopic() const
{
    // The path leaves out the fragment, so a page opened at an inner anchor still reports its
    // topic.
    return m_browser->source().path();
}

QString HelpViewer::selectedKeyword() const
{
    const QListWidgetItem* item = m_index->currentItem();
    return item ? item->text() : QString();
}
