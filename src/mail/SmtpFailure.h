#pragma once
#include <QString>

// What is known about a send that failed, for telling the user in plain words.
struct SmtpFailureFacts {
    int curlCode = 0;
    QString host;
    int port = 0;
    QString detail; // libcurl's own description
    QString serverAnswer; // the server's last reply line
    bool connected = false; // the connection to the server was made
    bool dataStarted = false; // some of the message went out
    int answerSeconds = 0;
};

// "The server refused the password.", "Could not reach smtp.example.org: ..." and so on.
QString SmtpFailureText(const SmtpFailureFacts& facts);
