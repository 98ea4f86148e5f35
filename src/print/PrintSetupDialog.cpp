/*
 * Builds the form for the layout, the inside message and the back line, and turns its state into
 * PrintOptions. The radio buttons carry their FoldLayout value as button id, so followLayout and
 * options both read the layout from checkedId. The caller reads options after the dialog has been
 * accepted.
 */
#include "print/PrintSetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

PrintSetupDialog::PrintSetupDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Page Setup"));
    setObjectName(QStringLiteral("frm_PrintSetup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("How do you want to print the card?"), this));
    m_layouts = new QButtonGroup(this);
    const std::pair<FoldLayout, QString> choices[] = {
        { FoldLayout::Flat, tr("&Flat: the card alone, as large as the paper allows") },
        { FoldLayout::HalfFold,
            tr("&Half-fold: one sheet folded once (inside on the back of the sheet)") },
        { FoldLayout::QuarterFold,
            tr("&Quarter-fold: one sheet folded twice, printed on one side") },
    };
    for (const auto& [fold, caption] : choices) {
        auto* button = new QRadioButton(caption, this);
        // The explicit id lets checkedId be cast straight back to FoldLayout; ids assigned by Qt
        // would be negative.
        m_layouts->addButton(button, int(fold));
        layout->addWidget(button);
    }
    // With one button checked from the start, checkedId does not return -1, which is no FoldLayout
    // value.
    m_layouts->button(int(FoldLayout::Flat))->setChecked(true);
    auto* insideLabel = new QLabel(tr("&Inside message (folded cards):"), this);
    m_inside = new QPlainTextEdit(this);
    // Tab moves on to the next field instead of being typed into the message.
    m_inside->setTabChangesFocus(true);
    m_inside->setAccessibleName(tr("Inside message"));
    insideLabel->setBuddy(m_inside);
    layout->addWidget(insideLabel);
    layout->addWidget(m_inside);
    m_madeWith = new QCheckBox(tr("Print \"%1\" on the &back").arg(MadeWithLine()), this);
    layout->addWidget(m_madeWith);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // idClicked reports clicks, not setChecked, so the initial state needs the direct call below.
    // Both must come after m_inside and m_madeWith are created, since followLayout uses them.
    connect(m_layouts, &QButtonGroup::idClicked, this, [this] { followLayout(); });
    followLayout();
}

void PrintSetupDialog::followLayout()
{
    const bool folded = FoldLayout(m_layouts->checkedId()) != FoldLayout::Flat;
    m_inside->setEnabled(folded);
    m_madeWith->setEnabled(folded);
}

PrintOptions PrintSetupDialog::options() const
{
    PrintOptions options;
    options.layout = FoldLayout(m_layouts->checkedId());
    // Text typed before switching back to Flat stays in the disabled field; this test keeps it out
    // of a flat card's options.
    if (options.layout != FoldLayout::Flat) {
        options.insideMessage = m_inside->toPlainText();
        options.madeWithLine = m_madeWith->isChecked();
    }
    return options;
}
