#pragma once
#include "platform/UserDictionary.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QListWidget;

// The words of the user dictionaries that "UserLexFiles" names: listed, added and removed.
// Every change is written to the dictionary's file at once.
class SpellDictionariesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellDictionariesDialog(QWidget* parent = nullptr);

    void btn_AddWordClick();
    void btn_RemoveWordClick();

private:
    UserDictionary* current();
    void showWords();

    QList<UserDictionary> m_dictionaries;
    QComboBox* m_choice = nullptr; // cmb_Dictionary
    QListWidget* m_words = nullptr; // lst_Words
    QLineEdit* m_word = nullptr; // txt_Word
};
