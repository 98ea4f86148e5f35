#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;

// The spelling options: which words the check skips, whether it reports doubled words, and the
// main dictionary among those installed. OK stores them in the settings tree.
class SpellOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellOptionsDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QCheckBox* addOption(const QString& name, const QString& caption, bool checked);

    QCheckBox* m_capitals = nullptr;
    QCheckBox* m_digits = nullptr;
    QCheckBox* m_mixedCase = nullptr;
    QCheckBox* m_web = nullptr;
    QCheckBox* m_doubled = nullptr;
    QComboBox* m_dictionary = nullptr; // cmb_MainDictionary
};
