/*
 * Cuts one HTML document into topics with regular expressions and answers look-ups from the tables
 * built while parsing. load() decodes the file as UTF-8 and passes it to loadHtml(), which fills
 * the sections, titles and anchor map and then has readKeywords() collect the links of the index
 * topic. lookUp() depends on the sorted order in which readKeywords() leaves the keywords.
 */
#include "platform/HelpFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include <algorithm>

const QString HelpFile::IndexTopic = QStringLiteral("index");

namespace {

QString PlainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

int CompareKeys(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

bool HelpFile::load(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && loadHtml(QString::fromUtf8(file.readAll()));
}

// Earlier content is dropped before parsing, so it is gone even when the result is false: no body
// tag, or no topic heading.
bool HelpFile::loadHtml(const QString& html)
{
    *this = HelpFile();
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression heading(
        QStringLiteral("<h[12][^>]*>\\s*<a\\s+name=\"([^\"]+)\"[^>]*>(?:</a>)?(.*?)</h[12]>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anchorName(QStringLiteral("name=\"([^\"]+)\""));
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch bodyStart = body.match(html);
    if (!bodyStart.hasMatch())
        return false;
    // Everything before the body tag is kept, so that topicPage() can put the same head in front
    // of each section.
    m_head = html.left(bodyStart.capturedStart());
    m_title = PlainText(title.match(m_head).captured(1));
    const int bodyEnd = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    const QString content = html.mid(bodyStart.capturedEnd(), bodyEnd < 0 ? -1 : bodyEnd - bodyStart.capturedEnd());
    QList<QRegularExpressionMatch> starts;
    for (auto it = heading.globalMatch(content); it.hasNext();)
        starts << it.next();
    for (int i = 0; i < starts.size(); ++i) {
        const QString topic = starts.at(i).captured(1);
        // A section runs to the next topic heading, the last one to the end of the content; text
        // before the first heading belongs to no topic.
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1).capturedStart() : content.size();
        const QString section = content.mid(starts.at(i).capturedStart(), end - starts.at(i).capturedStart());
        m_order << topic;
        m_sections.insert(topic, section);
        m_titles.insert(topic, PlainText(starts.at(i).captured(2)));
        // A name that occurs in two topics leads to the later one, since insert() replaces.
        for (auto names = anchorName.globalMatch(section); names.hasNext();)
            m_anchorTopic.insert(names.next().captured(1), topic);
    }
    readKeywords(m_sections.value(IndexTopic));
    return !m_order.isEmpty();
}

void HelpFile::readKeywords(const QString& indexHtml)
{
    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"#([^\"]+)\"[^>]*>(.*?)</a>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = link.globalMatch(indexHtml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        m_keywords << Keyword{PlainText(match.captured(2)), match.captured(1)};
    }
    // The sort is stable, so keywords that differ only in case, or not at all, stay in document
    // order.
    std::stable_sort(m_keywords.begin(), m_keywords.end(),
                     [](const Keyword& a, const Keyword& b) { return CompareKeys(a.text, b.text) < 0; });
}

QString HelpFile::topicTitle(const QString& topic) const
{
    return m_titles.value(topic);
}

QString HelpFile::topicPage(const QString& topic) const
{
    if (!m_sections.contains(topic))
        return QString();
    return m_head + QStringLiteral("<body>") + m_sections.value(topic) + QStringLiteral("</body></html>");
}

// With "Card" and "Cards" leading to different topics, "card" equals one keyword and gives its
// topic, while "car" starts both and gives the index keyword "Card".
HelpFile::LookUp HelpFile::lookUp(const QString& key) const
{
    const QString wanted = key.simplified();
    // Sets of anchors count a topic once, however many matching keywords lead to the same anchor.
    QSet<QString> exact, started;
    for (const Keyword& keyword : m_keywords) {
        if (CompareKeys(keyword.text, wanted) == 0)
            exact.insert(keyword.anchor);
        else if (!wanted.isEmpty() && keyword.text.startsWith(wanted, Qt::CaseInsensitive))
            started.insert(keyword.anchor);
    }
    const QSet<QString>& found = exact.isEmpty() ? started : exact;
    if (found.size() == 1)
        return LookUp{*found.begin(), QString()};
    const auto at = std::find_if(m_keywords.begin(), m_keywords.end(),
                                 [&](const Keyword& keyword) { return CompareKeys(keyword.text, wanted) >= 0; });
    if (at != m_keywords.end())
        return LookUp{QString(), at->text};
    // A key that sorts after every keyword opens the index at the last one; an empty index gives
    // an empty keyword.
    return LookUp{QString(), m_keywords.isEmpty() ? QString() : m_keywords.last().text};
}
