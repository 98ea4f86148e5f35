#pragma once
#include "mail/SmtpAccount.h"

#include <QDialog>

class PasswordStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The mail account Velloma sends cards through: name, address, outgoing server, security and
// user name, kept in the settings; the password in the keyring, never in a file. Known
// providers fill in the server from the address. Save stores, Cancel leaves everything as it was.
class Tfrm_MailAccount : public QDialog {
    Q_OBJECT
public:
    Tfrm_MailAccount(QWidget* parent, PasswordStore& passwords);

    // The account as the fields hold it.
    SmtpAccount account() const;

    void txt_AddressExit();
    void cmb_SecurityChange();
    void btn_TestMessageClick();
    void btn_SaveClick();

private:
    void buildFields();
    void buildPassword();
    void buildButtons();
    void showAccount(const SmtpAccount& account);
    // The password in the field, else the one kept or asked for; none when cancelled.
    std::optional<QString> password();

    PasswordStore& m_passwords;
    bool m_keyring = false;
    QString m_presetHost; // the server a preset filled in, which the next preset may replace
    QLineEdit* m_displayName = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QComboBox* m_security = nullptr;
    QLabel* m_plainWarning = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
};
