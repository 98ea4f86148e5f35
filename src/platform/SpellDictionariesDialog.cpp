/*
 * Lets the user edit the word lists of the user dictionaries. The constructor makes one
 * UserDictionary for each configured path and one combo box entry for each of them, so the box's
 * index picks the dictionary that current returns. Both buttons take their word from the text
 * field, which a click in the list also fills, change that dictionary and then have showWords fill
 * the list again.
 */
#include "platform/SpellDictionariesDialog.h"

#include "base/VellomaError.h"
#include "platform/SpellSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off and no default button set, Enter in the word field does not press one
    // of the buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SpellDictionariesDialog::SpellDictionariesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_SpellDictionaries"));
    setWindowTitle(tr("User Dictionaries"));
    for (const QString& path : Spelling::UserDictionaryPaths())
        m_dictionaries.append(UserDictionary(path));

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("cmb_Dictionary"));
    m_choice->setAccessibleName(tr("Dictionary"));
    // Entries must stay in the order of m_dictionaries, because current uses the box's index for
    // the list.
    for (const UserDictionary& dictionary : m_dictionaries)
        m_choice->addItem(dictionary.name());
    m_words = new QListWidget(this);
    m_words->setObjectName(QStringLiteral("lst_Words"));
    m_words->setAccessibleName(tr("Words"));
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("txt_Word"));
    m_word->setAccessibleName(tr("Word"));
    QPushButton* add = MakeButton(this, QStringLiteral("btn_AddWord"), tr("&Add"));
    QPushButton* remove = MakeButton(this, QStringLiteral("btn_RemoveWord"), tr("&Remove"));
    QPushButton* close = MakeButton(this, QStringLiteral("btn_Close"), tr("Close"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Dictionary:"), this), 0, 0);
    grid->addWidget(m_choice, 0, 1);
    grid->addWidget(new QLabel(tr("Word:"), this), 1, 0);
    grid->addWidget(m_word, 1, 1);
    grid->addWidget(m_words, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 0, 2, 3, 1);

    // Connected only after the box is filled, so adding the entries does not call showWords; the
    // call at the end of the constructor fills the list the first time.
    connect(m_choice, &QComboBox::currentIndexChanged, this, &SpellDictionariesDialog::showWords);
    connect(m_words, &QListWidget::currentTextChanged, m_word, &QLineEdit::setText);
    connect(add, &QPushButton::clicked, this, &SpellDictionariesDialog::btn_AddWordClick);
    connect(remove, &QPushButton::clicked, this, &SpellDictionariesDialog::btn_RemoveWordClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Without a dictionary there is nothing to add to or remove from; only Close is of use.
    const bool any = !m_dictionaries.isEmpty();
    for (QWidget* control : { static_cast<QWidget*>(add), static_cast<QWidget*>(remove),
             static_cast<QWidget*>(m_word) })
        control->setEnabled(any);
    showWords();
}

// Null when the box is empty, its index then being -1. The pointer leads into m_dictionaries and
// would not outlast a change to that list.
UserDictionary* SpellDictionariesDialog::current()
{
    const int index = m_choice->currentIndex();
    return index >= 0 && index < m_dictionaries.size() ? &m_dictionaries[index] : nullptr;
}

void SpellDictionariesDialog::showWords()
{
    m_words->clear();
    if (UserDictionary* dictionary = current()) {
        m_words->addItems(dictionary->words());
        // Sorts only the list on screen, not the dictionary.
        m_words->sortItems();
    }
}

void SpellDictionariesDialog::btn_AddWordClick()
{
    UserDictionary* dictionary = current();
    const QString word = m_word->text().trimmed();
    // Text that is no word is passed over without a message and stays in the field to be
    // corrected.
    if (!dictionary || !UserDictionary::IsWord(word))
        return;
    if (!dictionary->add(word))
        throw VellomaError::cannotWrite(dictionary->path());
    showWords();
    // Cleared last, since refilling the list can change its current item, which writes to this
    // field.
    m_word->clear();
}

void SpellDictionariesDialog::btn_RemoveWordClick()
{
    UserDictionary* dictionary = current();
    const QString word = m_word->text().trimmed();
    // A word the dictionary does not hold is passed over here, so that it is not reported below as
    // a failed write.
    if (!dictionary || !dictionary->contains(word))
        return;
    if (!dictionary->remove(word))
        throw VellomaError::cannotWrite(dictionary->path());
    showWords();
    m_word->clear();
}
