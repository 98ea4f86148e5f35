#pragma once
#include "print/CardPages.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;

// The page set-up step before printing or export: the layout, the inside message and the line
// on the back.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSetupDialog(QWidget* parent = nullptr);
    PrintOptions options() const;

private:
    void followLayout();

    QButtonGroup* m_layouts = nullptr;
    QPlainTextEdit* m_inside = nullptr;
    QCheckBox* m_madeWith = nullptr;
};
