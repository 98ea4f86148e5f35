#pragma once
#include "mail/WindowSystem.h"

#include <QString>

#include <functional>
#include <optional>

class AolClient;

// What goes into a message body after the card: the plain text of the current text box and
// the signature file, as the settings ask. Both deliveries use these steps.
class MessageBody {
public:
    // The text of the current text box's editor; none when there is no current box.
    using PlainText = std::function<std::optional<QString>()>;

    static constexpr int AolPasteCommand = 20003;
    static constexpr int SignatureIdleSeconds = 60;
    // Line feed, carriage return, line feed, carriage return: before and after the plain text.
    static const QString Frame;

    MessageBody(AolClient& aol, PlainText plainText, bool useOutlookExpress);

    // The current text box's text when "Append Textbox" is "Yes" and there is a box.
    static std::optional<QString> PlainMessage(const PlainText& plainText);
    // The signature file when "Append Signature" is "Yes" and the file exists; empty otherwise.
    static QString SignatureFile();
    // The text of SignatureFile(); empty when there is none or it cannot be read.
    static QString SignatureText();
    // The text of a file; none when it cannot be opened or read.
    static std::optional<QString> ReadText(const QString& file);

    // By keystrokes the paste key goes to the focus (Outlook Express); otherwise the AOL
    // client's paste command goes to the target. The text stays on the clipboard.
    void PastePlainMessage(WindowId target, bool byKeystrokes);
    // A signature file that exists but cannot be read pastes nothing.
    void PasteSignature(WindowId target);
    // Pastes through the "AOLMAIL" format; the clipboard's text and "AOLMAIL" data are put
    // back afterwards, anything else that was there is gone.
    void PasteAolMailText(WindowId target, const QString& text);

    AolClient& aol() const { return m_aol; }
    WindowSystem& windows() const;

private:
    void pasteInAol(WindowId target);

    AolClient& m_aol;
    PlainText m_plainText;
    bool m_useOutlookExpress;
};
