#pragma once
#include "base/MailRoute.h"

#include <QDialog>

struct AolEdition;
class PictureControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the send dialog hands back: the fields when Create was pressed, empty otherwise.
struct MailCardResult {
    QString To;
    QString CC;
    QString Subject;
    bool Cancelled = false;
    // When Velloma sends the card itself: one message per To address; the card also attached.
    bool SendSeparately = false;
    bool AttachCard = false;
};

// The send dialog: recipients and subject with their frequent-entry lists, what goes with the
// picture (plain text, promotion, signature), a preview of the message in the chosen mail
// program, and Save As. Cancel, Escape and the title-bar button all cancel.
class Tfrm_MailCard : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize ClientSize { 501, 365 };
    static QString NoSignatureFile();
    static QString SignatureHelp();
    static const QString HelpTopic; // "Sending a Card or Stationary"

    // The preview and the words above the buttons follow the mail program of this send.
    Tfrm_MailCard(
        QWidget* owner, const AolEdition& edition, const MailMode& mode, MailCardResult& result);

    // The fields as a card went before (sending it again).
    void fillIn(const QString& to, const QString& cc, const QString& subject);
    // The choices of a direct send, as they were when it is offered again.
    void fillInSendOptions(bool separately, bool attach);
    // The rendered card in the preview.
    void showCard(const QString& renderedFile);
    // A card sent before, as it went (which may be a PNG): its picture is not rendered again,
    // so the promotion band stays as it was and its box is not offered.
    void showSentCard(const QImage& card);

    static QString FrequentToPath();
    static QString FrequentCCPath();
    static QString FrequentSubjectPath();

    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void btn_BrowseClick();
    void Button1Click();
    void btn_SaveAsClick();
    void btn_HelpClick();
    void btn_SendClick();
    void btn_CancelClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPreview(QWidget* group, const QImage& preview);
    void buildDestination(QWidget* group, const MailMode& mode);
    void buildDirectOptions(QWidget* group);
    void buildEntries(QWidget* group);
    void buildOptions(QWidget* group);
    void buildButtons();
    void FormCreate();
    void FormShow();

    MailCardResult& m_result;
    bool m_guard = true; // check boxes store nothing until the dialog is shown
    QComboBox* m_to = nullptr;
    QComboBox* m_cc = nullptr;
    QComboBox* m_subject = nullptr;
    QLabel* m_preview = nullptr;
    PictureControl* m_card = nullptr;
    QLabel* m_textboxText = nullptr;
    QLabel* m_signature = nullptr;
    QCheckBox* m_plainText = nullptr;
    QCheckBox* m_promo = nullptr;
    QCheckBox* m_includeSignature = nullptr;
    QLineEdit* m_sigFile = nullptr;
    QCheckBox* m_separately = nullptr; // only when Velloma sends the card itself
    QCheckBox* m_attachCard = nullptr;
};
