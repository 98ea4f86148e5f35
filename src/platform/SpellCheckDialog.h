#pragma once
#include "platform/Speller.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

// The check of one edit control's text: stops at each word the dictionaries do not know (or a
// doubled word), shows it in its sentence with suggestions, and writes every change straight
// into the control. Ends with a closing word once the whole text is checked.
class SpellCheckDialog : public QDialog {
    Q_OBJECT
public:
    SpellCheckDialog(QPlainTextEdit* edit, Spelling::Speller& speller, QWidget* parent = nullptr);

    // Finds the first word to stop at; when there is none, gives the closing word and returns
    // false (there is nothing to show).
    bool start();
    const std::optional<Spelling::SpellIssue>& issue() const { return m_issue; }

    void btn_IgnoreClick();
    void btn_IgnoreAllClick();
    void btn_ChangeClick();
    void btn_ChangeAllClick();
    void btn_AddClick();

private:
    QPushButton* addButton(
        const QString& name, const QString& caption, void (SpellCheckDialog::*run)());
    void findNext(int from);
    void showIssue();
    void finish();
    void replaceIssue(const QString& with);

    QPlainTextEdit* m_edit;
    Spelling::Speller& m_speller;
    std::optional<Spelling::SpellIssue> m_issue;
    QHash<QString, QString> m_changeAll;

    QLabel* m_problem = nullptr; // lbl_Problem
    QTextBrowser* m_sentence = nullptr; // txt_Sentence
    QLineEdit* m_changeTo = nullptr; // txt_ChangeTo
    QListWidget* m_suggestions = nullptr; // lst_Suggestions
    QPushButton* m_ignoreAll = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_changeAllButton = nullptr;
    QPushButton* m_add = nullptr;
};
