#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The message settings of a send, edited outside a send, and the way to the spelling checker's
// options and dictionaries. Every change is stored at once; there is no OK or Cancel.
class Tfrm_Options : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Options(QWidget* parent = nullptr);

    QCheckBox* checkBox(int number) const; // CheckBox1 to CheckBox3
    QLineEdit* sigFile() const { return m_sigFile; }
    QComboBox* mailProgram() const { return m_mailProgram; }

    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void btn_BrowseClick();
    void btn_SpellOptionsClick();
    void btn_DicsClick();
    void Button1Click();
    void cmb_MailProgramChange();
    // The account Velloma sends cards through when it sends them itself.
    void btn_AccountClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMailProgram();
    void FormCreate();
    void FormShow();

    // Up while the dialog is set up, so that checking the boxes stores nothing.
    bool m_settingUp = false;
    QCheckBox* m_checkBox1 = nullptr;
    QCheckBox* m_checkBox2 = nullptr;
    QCheckBox* m_checkBox3 = nullptr;
    QLineEdit* m_sigFile = nullptr; // txt_SigFile
    QComboBox* m_mailProgram = nullptr; // automatic, or the desktop mail program cards go to
};
