#pragma once
#include "platform/HelpFile.h"

#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The help window: the help file's topics one page at a time, with Contents, Index, Back and
// Forward buttons and a look-up field. One window serves the whole program.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // The program's help window, made on first use.
    static HelpViewer* Instance();

    bool openFile(const QString& path);
    QString file() const { return m_path; }
    // Shows the topic indexed under keyword, or the index at that keyword (partial key).
    void showKeyword(const QString& keyword);
    void showTopic(const QString& anchor);
    // The topic on show ("index" while the index is shown); empty before any.
    QString currentTopic() const;
    // The index entry selected when the index is shown at a keyword.
    QString selectedKeyword() const;

private:
    class Browser;
    void showIndexAt(const QString& keyword);
    void openIndexItem(QListWidgetItem* item);

    HelpFile m_help;
    QString m_path;
    Browser* m_browser;
    QLineEdit* m_find;
    QListWidget* m_index;
};
