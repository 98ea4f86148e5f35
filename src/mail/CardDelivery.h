#pragma once
#include <QString>

#include <optional>

// One way a finished card leaves the program: the rendered picture and the send dialog's fields
// go to a mail program.
class CardDelivery {
public:
    virtual ~CardDelivery() = default;
    // The picture as the mail program took it; none when the card did not reach the program
    // (the user has been told).
    [[nodiscard]] virtual std::optional<QString> Deliver(
        const QString& renderedFile, const QString& to, const QString& cc, const QString& subject)
        = 0;
};
