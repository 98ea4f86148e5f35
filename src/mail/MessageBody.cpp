/*
 * Gathers the plain text and the signature that follow a card and pastes them through the system
 * clipboard. The static functions read settings and files and touch no window; the Paste functions
 * build on them and do nothing when there is no text to be had. Text reaches Outlook Express as
 * Ctrl+V to the focus and AOL as a command to a given window. Because the clipboard is shared,
 * each paste has to follow its own clipboard write directly.
 */
#include "mail/MessageBody.h"

#include "mail/AolClient.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <optional>

const QString MessageBody::Frame = QStringLiteral("\n\r\n\r");

namespace {

QClipboard& Clipboard()
{
    return *QGuiApplication::clipboard();
}

QString AolMailType()
{
    return QLatin1String(AolMailMimeType);
}

} // namespace

std::optional<QString> MessageBody::ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // readAll returns whatever it got before an error, so the error state is checked to keep half
    // a file from passing as the text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLocal8Bit(data);
}

std::optional<QString> MessageBody::PlainMessage(const PlainText& plainText)
{
    // The setting is asked first, so the editor is not read when the text is unwanted. An empty
    // function counts as no text, since calling it would throw.
    if (!Settings::AppendTextbox.read() || !plainText)
        return std::nullopt;
    return plainText();
}

QString MessageBody::SignatureText()
{
    const QString file = SignatureFile();
    return file.isEmpty() ? QString() : ReadText(file).value_or(QString());
}

QString MessageBody::SignatureFile()
{
    const QString file = Settings::SigFile.read();
    if (!Settings::AppendSignature.read() || !QFileInfo::exists(file))
        return QString();
    return file;
}

MessageBody::MessageBody(AolClient& aol, PlainText plainText, bool useOutlookExpress)
    : m_aol(aol)
    , m_plainText(std::move(plainText))
    , m_useOutlookExpress(useOutlookExpress)
{
}

WindowSystem& MessageBody::windows() const
{
    return m_aol.windows();
}

void MessageBody::pasteInAol(WindowId target)
{
    SendCommand(windows(), target, AolPasteCommand);
    windows().sendMessage(target, WindowMessage::VScroll, MessageParam::ScrollTop, 0);
}

void MessageBody::PastePlainMessage(WindowId target, bool byKeystrokes)
{
    const std::optional<QString> text = PlainMessage(m_plainText);
    if (!text)
        return;
    // The text "Hi" goes out as "\n\r\n\rHi\n\r\n\r", apart from the card before it and the
    // signature after it.
    Clipboard().setText(Frame + *text + Frame);
    if (byKeystrokes)
        SendCtrlShortcut(windows(), 'V');
    else
        pasteInAol(target);
}

void MessageBody::PasteSignature(WindowId target)
{
    const QString file = SignatureFile();
    if (file.isEmpty())
        return;
    // The wait stands after the check for a file, so a message without a signature is not held up
    // by it.
    m_aol.WaitForAolIdle(SignatureIdleSeconds);
    const std::optional<QString> text = ReadText(file);
    if (!text)
        return;
    if (m_useOutlookExpress) {
        Clipboard().setText(*text);
        SendCtrlShortcut(windows(), 'V');
    } else {
        PasteAolMailText(target, *text);
    }
}

void MessageBody::PasteAolMailText(WindowId target, const QString& text)
{
    // A target that is already gone is noticed before the clipboard is touched, so the user's data
    // stays as it was.
    if (!windows().isWindow(target))
        return;
    // Copies are needed: setting new clipboard data discards the object that mimeData returned.
    std::optional<QString> savedText;
    std::optional<QByteArray> savedAolMail;
    if (const QMimeData* before = Clipboard().mimeData()) {
        if (before->hasText())
            savedText = before->text();
        if (before->hasFormat(AolMailType()))
            savedAolMail = before->data(AolMailType());
    }

    auto* pasted = new QMimeData;
    if (!text.isEmpty()) {
        // The client reads its own format first, zero-terminated as it expects.
        pasted->setData(AolMailType(), text.toUtf8() + '\0');
        pasted->setText(text);
    }
    // The clipboard takes ownership of the object, so it is not deleted here and must not be used
    // afterwards.
    Clipboard().setMimeData(pasted);
    pasteInAol(target);

    auto* restored = new QMimeData;
    if (savedText)
        restored->setText(*savedText);
    if (savedAolMail)
        restored->setData(AolMailType(), *savedAolMail);
    // Restoring has to come after the paste command, which takes its text from the clipboard.
    Clipboard().setMimeData(restored);
}
