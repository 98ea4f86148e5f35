#pragma once
#include "mail/SmtpAccount.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

struct CardMessage;

// How long a send waits before it gives up. Never retried: a card goes out once, or the user
// sends it again.
struct SmtpLimits {
    int connectSeconds = 30;
    // The longest wait for each answer of the server, and for the link to move any data.
    int answerSeconds = 60;
};

// Everything one send needs to reach and log in to the server.
struct SmtpConnection {
    SmtpAccount account;
    QString password;
    SmtpLimits limits;
    // Certificates to trust in place of the system's. Only tests set it, for their own server;
    // the program always verifies against the system's certificates.
    QString caFile;
};

enum class SmtpStage { Connecting, Sending };

struct SmtpOutcome {
    bool sent = false;
    bool cancelled = false;
    bool passwordRefused = false;
    QString failure; // in plain words, for the user
    QString serverAnswer; // the server's last reply line
};

// Sends messages through the user's own mail server with libcurl, over TLS verified against the
// system's certificates (or STARTTLS, required once chosen); plain only when the account says so.
// Made and used on one thread; messages sent one after the other share the connection.
class SmtpSender {
public:
    using Progress = std::function<void(SmtpStage)>;

    // cancel is read while the transfer runs, from the sending thread; progress is called there.
    SmtpSender(SmtpConnection connection, const std::atomic_bool& cancel, Progress progress = {});
    ~SmtpSender();
    SmtpSender(const SmtpSender&) = delete;
    SmtpSender& operator=(const SmtpSender&) = delete;

    [[nodiscard]] SmtpOutcome send(const CardMessage& message);

private:
    struct Transfer;
    [[nodiscard]] bool setUp(Transfer& transfer);
    SmtpOutcome outcome(int code, const Transfer& transfer) const;

    SmtpConnection m_connection;
    const std::atomic_bool& m_cancel;
    Progress m_progress;
    void* m_curl = nullptr;
};

// How a series of messages went: the first `sent` of them went out; the outcome is that of the
// last one tried (the first that failed, if any).
struct SmtpSeriesOutcome {
    int sent = 0;
    SmtpOutcome last;
};

// Sends the messages in order and stops at the first that fails or is cancelled.
[[nodiscard]] SmtpSeriesOutcome SendEach(SmtpSender& sender, const QList<CardMessage>& messages);
