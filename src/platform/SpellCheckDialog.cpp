/*
 * Leads the user through a text control from one spelling issue to the next. start makes the first
 * search; after that the handlers for ignoring, changing and adding settle m_issue and call
 * findNext with the position to resume from, which shows the next issue or finishes. The offsets
 * in m_issue belong to the text as it was when last searched, so after a change the position to
 * resume from is worked out from the length of the replacement.
 */
#include "platform/SpellCheckDialog.h"

#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "platform/SpellText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using Spelling::SpellIssue;

SpellCheckDialog::SpellCheckDialog(
    QPlainTextEdit* edit, Spelling::Speller& speller, QWidget* parent)
    : QDialog(parent)
    , m_edit(edit)
    , m_speller(speller)
{
    setObjectName(QStringLiteral("dlg_SpellCheck"));
    setWindowTitle(tr("Spelling"));
    auto* grid = new QGridLayout(this);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lbl_Problem"));
    m_sentence = new QTextBrowser(this);
    m_sentence->setObjectName(QStringLiteral("txt_Sentence"));
    m_sentence->setAccessibleName(tr("Sentence"));
    m_sentence->setFixedHeight(72);
    m_changeTo = new QLineEdit(this);
    m_changeTo->setObjectName(QStringLiteral("txt_ChangeTo"));
    m_changeTo->setAccessibleName(tr("Change to"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lst_Suggestions"));
    m_suggestions->setAccessibleName(tr("Suggestions"));
    auto* changeToLabel = new QLabel(tr("C&hange to:"), this);
    changeToLabel->setBuddy(m_changeTo);
    auto* suggestionsLabel = new QLabel(tr("Su&ggestions:"), this);
    suggestionsLabel->setBuddy(m_suggestions);
    grid->addWidget(m_problem, 0, 0, 1, 2);
    grid->addWidget(m_sentence, 1, 0, 1, 2);
    grid->addWidget(changeToLabel, 2, 0);
    grid->addWidget(m_changeTo, 2, 1);
    grid->addWidget(suggestionsLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(m_suggestions, 3, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(
        addButton(QStringLiteral("btn_Ignore"), tr("&Ignore"), &SpellCheckDialog::btn_IgnoreClick));
    buttons->addWidget(m_ignoreAll = addButton(QStringLiteral("btn_IgnoreAll"), tr("I&gnore All"),
                           &SpellCheckDialog::btn_IgnoreAllClick));
    buttons->addWidget(m_change = addButton(QStringLiteral("btn_Change"), tr("&Change"),
                           &SpellCheckDialog::btn_ChangeClick));
    buttons->addWidget(m_changeAllButton = addButton(QStringLiteral("btn_ChangeAll"),
                           tr("Change A&ll"), &SpellCheckDialog::btn_ChangeAllClick));
    buttons->addWidget(
        m_add = addButton(QStringLiteral("btn_Add"), tr("&Add"), &SpellCheckDialog::btn_AddClick));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Enter in the "Change to" field thus runs btn_ChangeClick.
    m_change->setDefault(true);

    // btn_ChangeClick reads only the "Change to" field, so a suggestion has to be copied there
    // before it can be used.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    connect(
        m_suggestions, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::btn_ChangeClick);
}

QPushButton* SpellCheckDialog::addButton(
    const QString& name, const QString& caption, void (SpellCheckDialog::*run)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Keeps a button that gets the focus from taking over as the default in place of Change.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, run);
    return button;
}

// When this returns false, finish has already run, so the caller must not go on to exec.
bool SpellCheckDialog::start()
{
    findNext(0);
    return m_issue.has_value();
}

void SpellCheckDialog::findNext(int from)
{
    // The text is fetched anew for each search, because replacements shift everything behind them.
    m_issue = m_speller.nextIssue(m_edit->toPlainText(), from);
    // Words already given "Change All" are changed without stopping.
    while (
        m_issue && m_issue->kind == SpellIssue::NotFound && m_changeAll.contains(m_issue->word)) {
        const QString with = m_changeAll.value(m_issue->word);
        replaceIssue(with);
        // Goes on behind the replacement: a word at 10 changed to "the" resumes at 13. The new
        // text is not searched again, so a replacement that is itself an unknown word cannot keep
        // the loop going.
        m_issue = m_speller.nextIssue(m_edit->toPlainText(), m_issue->start + int(with.size()));
    }
    if (m_issue)
        showIssue();
    else
        finish();
}

void SpellCheckDialog::showIssue()
{
    const bool doubled = m_issue->kind == SpellIssue::Doubled;
    const QString text = m_edit->toPlainText();
    const Spelling::WordSpan sentence
        = Spelling::SentenceAround(text, { m_issue->start, m_issue->length });
    m_problem->setText(doubled ? tr("Doubled word:") : tr("Not in dictionary:"));
    // Each part is escaped on its own, or a "<" in the text would be taken for markup. For a
    // sentence from 20 to 50 with the issue at 30, length 4, the part before is 10 characters from
    // 20 and the part after is 16 characters from 34.
    m_sentence->setHtml(text.mid(sentence.start, m_issue->start - sentence.start).toHtmlEscaped()
        + QStringLiteral("<b><font color=\"red\">") + m_issue->word.toHtmlEscaped()
        + QStringLiteral("</font></b>")
        + text.mid(m_issue->start + m_issue->length,
                  sentence.end() - m_issue->start - m_issue->length)
              .toHtmlEscaped());
    m_suggestions->clear();
    if (doubled) {
        // The empty field is what tells btn_ChangeClick and replaceIssue to delete the repetition.
        m_changeTo->clear();
    } else {
        m_suggestions->addItems(m_speller.suggestions(m_issue->word));
        // Selecting the first suggestion fills "Change to" through the list's signal. Without
        // suggestions the word itself is put there to be edited.
        if (m_suggestions->count() > 0)
            m_suggestions->setCurrentRow(0);
        else
            m_changeTo->setText(m_issue->word);
    }
    // A doubled word is deleted, not changed; the other choices are about unknown words.
    m_change->setText(doubled ? tr("&Delete") : tr("&Change"));
    m_ignoreAll->setEnabled(!doubled);
    m_changeAllButton->setEnabled(!doubled);
    // With no dictionary to take new words the target is empty, and Add stays off.
    m_add->setEnabled(!doubled && !m_speller.addTarget().isEmpty());
    // The word is shown selected in the control as well.
    QTextCursor cursor = m_edit->textCursor();
    // Offsets in the plain text serve as cursor positions, since each paragraph break counts as
    // one character in both.
    cursor.setPosition(m_issue->start);
    cursor.setPosition(m_issue->start + m_issue->length, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

// Reached with m_issue empty, a state in which the button handlers do nothing.
void SpellCheckDialog::finish()
{
    ShowMessageBox(
        tr("The spelling check is complete."), MessageButtons::Ok | MessageIcon::Information);
    accept();
}

void SpellCheckDialog::replaceIssue(const QString& with)
{
    QTextCursor cursor(m_edit->document());
    // A deletion starts at repeatStart instead of start: with repeatStart 3, start 4 and length 3,
    // characters 3 up to 7 are removed. If the user typed something for a doubled word, only the
    // word from start on is replaced.
    const bool deleting = m_issue->kind == SpellIssue::Doubled && with.isEmpty();
    cursor.setPosition(deleting ? m_issue->repeatStart : m_issue->start);
    cursor.setPosition(m_issue->start + m_issue->length, QTextCursor::KeepAnchor);
    cursor.insertText(with);
}

void SpellCheckDialog::btn_IgnoreClick()
{
    if (m_issue)
        findNext(m_issue->start + m_issue->length);
}

void SpellCheckDialog::btn_IgnoreAllClick()
{
    if (!m_issue)
        return;
    m_speller.ignoreAll(m_issue->word);
    findNext(m_issue->start + m_issue->length);
}

void SpellCheckDialog::btn_ChangeClick()
{
    if (!m_issue)
        return;
    const QString with = m_changeTo->text();
    replaceIssue(with);
    // m_issue still holds the offsets from before the change. Both the replacement and the
    // deletion begin at a position that has not moved, so the next search is counted from there:
    // "alot" at 10 changed to "a lot" resumes at 15, a deletion at repeatStart. The test must
    // agree with the one in replaceIssue.
    const bool deleted = m_issue->kind == SpellIssue::Doubled && with.isEmpty();
    findNext(deleted ? m_issue->repeatStart : m_issue->start + int(with.size()));
}

void SpellCheckDialog::btn_ChangeAllClick()
{
    if (!m_issue)
        return;
    // Stored before the change is made, because the findNext inside btn_ChangeClick already looks
    // the following words up here. The lookup is case-sensitive: an entry for "teh" does not cover
    // "Teh".
    m_changeAll.insert(m_issue->word, m_changeTo->text());
    btn_ChangeClick();
}

void SpellCheckDialog::btn_AddClick()
{
    if (!m_issue)
        return;
    // On failure the exception leaves before findNext, so the word stays the current issue and
    // another choice can be made.
    if (!m_speller.addWord(m_issue->word))
        throw VellomaError::cannotWrite(m_speller.addTarget());
    findNext(m_issue->start + m_issue->length);
}
