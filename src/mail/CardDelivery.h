#pragma once
#include <QString>

// One way a finished card leaves the program: the rendered picture and the send dialog's fields
// go to a mail program.
class CardDelivery {
public:
    virtual ~CardDelivery() = default;
    virtual void Deliver(
        const QString& renderedFile, const QString& to, const QString& cc, const QString& subject)
        = 0;
};
