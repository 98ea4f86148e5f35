#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The help file: one HTML document of topics. Each topic starts with a heading (h1 or h2)
// whose first element is a named anchor, <h2><a name="sending"></a>Sending ...</h2>, and runs
// to the next such heading. The topic "index" is the keyword index: a list of links
// <a href="#topic">keyword</a>; a keyword listed twice with different topics leads to both.
class HelpFile {
public:
    struct Keyword {
        QString text;
        QString anchor;
    };
    // Where a partial-key look-up leads: a single topic's anchor, or else the index keyword
    // the index is shown at.
    struct LookUp {
        QString anchor;
        QString indexKeyword;
    };

    bool load(const QString& path);
    bool loadHtml(const QString& html);

    QString title() const { return m_title; }
    QStringList topics() const { return m_order; }
    QString topicTitle(const QString& topic) const;
    // A topic as a page of its own, with the file's style sheet.
    QString topicPage(const QString& topic) const;
    // The topic that holds a named anchor (a topic's own or one inside it); empty when none.
    QString topicOfAnchor(const QString& anchor) const { return m_anchorTopic.value(anchor); }
    // The index, sorted without regard to case.
    QList<Keyword> keywords() const { return m_keywords; }

    // Keywords equal to key, or else starting with it (ignoring case and outer spaces): one
    // topic among them gives that topic; otherwise the index opens at the first keyword that
    // sorts at or after key.
    LookUp lookUp(const QString& key) const;

    static const QString IndexTopic; // "index"

private:
    void readKeywords(const QString& indexHtml);

    QString m_title;
    QString m_head;
    QStringList m_order;
    QHash<QString, QString> m_sections;
    QHash<QString, QString> m_titles;
    QHash<QString, QString> m_anchorTopic;
    QList<Keyword> m_keywords;
};
