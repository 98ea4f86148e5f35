/*
 * Shows the stored spelling options and writes them back when the user presses OK. The constructor
 * loads them and sets one control for each; accept collects the controls into a fresh
 * SpellOptions, saves it and closes the dialog. Nothing is written before that, so Cancel leaves
 * the settings as they were.
 */
#include "platform/SpellOptionsDialog.h"

#include "platform/SpellSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Spelling::SpellOptions;

SpellOptionsDialog::SpellOptionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_SpellOptions"));
    setWindowTitle(tr("Spelling Options"));
    const SpellOptions options = SpellOptions::Load();
    auto* layout = new QVBoxLayout(this);
    m_capitals = addOption(QStringLiteral("chk_IgnoreCapitals"), tr("Ignore words in &UPPERCASE"),
        options.ignoreCapitals);
    m_digits = addOption(
        QStringLiteral("chk_IgnoreDigits"), tr("Ignore words with &numbers"), options.ignoreDigits);
    m_mixedCase = addOption(QStringLiteral("chk_IgnoreMixedCase"),
        tr("Ignore words in &MiXed case"), options.ignoreMixedCase);
    m_web = addOption(QStringLiteral("chk_IgnoreWebAddresses"),
        tr("Ignore &Internet and e-mail addresses"), options.ignoreWebAddresses);
    m_doubled = addOption(
        QStringLiteral("chk_ReportDoubled"), tr("Report &doubled words"), options.reportDoubled);
    // addOption only creates the boxes; this list sets their order in the dialog.
    for (QCheckBox* box : { m_capitals, m_digits, m_mixedCase, m_web, m_doubled })
        layout->addWidget(box);

    m_dictionary = new QComboBox(this);
    m_dictionary->setObjectName(QStringLiteral("cmb_MainDictionary"));
    m_dictionary->setAccessibleName(tr("Main dictionary"));
    m_dictionary->addItems(Spelling::InstalledDictionaries());
    // A chosen dictionary that has gone stays shown, so that nothing changes unasked.
    const QString current = Spelling::MainDictionaryName(options);
    // With "de_DE" set and only "en_US" installed, the box offers both, with "de_DE" current. The
    // name has to be in the list first: setCurrentText ignores an unlisted name in a box that
    // cannot be edited, and OK would then store another dictionary.
    if (m_dictionary->findText(current) < 0)
        m_dictionary->addItem(current);
    m_dictionary->setCurrentText(current);
    auto* form = new QFormLayout;
    form->addRow(tr("Main &dictionary:"), m_dictionary);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btn_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btn_Cancel"));
    // accept is virtual, so this reaches the override below, which saves.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QCheckBox* SpellOptionsDialog::addOption(const QString& name, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

void SpellOptionsDialog::accept()
{
    // Starts from the defaults, not from the stored options, so an option added to SpellOptions
    // needs a line here too, or OK would put its default in place of the user's choice.
    SpellOptions options;
    options.ignoreCapitals = m_capitals->isChecked();
    options.ignoreDigits = m_digits->isChecked();
    options.ignoreMixedCase = m_mixedCase->isChecked();
    options.ignoreWebAddresses = m_web->isChecked();
    options.reportDoubled = m_doubled->isChecked();
    // Stored even if the user left the box alone. A name that came from the fallback in
    // MainDictionaryName thereby becomes an explicit choice.
    options.mainDictionary = m_dictionary->currentText();
    options.save();
    QDialog::accept();
}
