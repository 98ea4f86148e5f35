#pragma once
#include <QCoreApplication>
#include <QString>
#include <exception>

// The one error type of the program. Its text is what the user sees: the application error
// handler shows it with the information icon and the program runs on.
class VellomaError : public std::exception {
    Q_DECLARE_TR_FUNCTIONS(VellomaError)

public:
    explicit VellomaError(QString text)
        : m_text(std::move(text))
        , m_utf8(m_text.toUtf8())
    {
    }
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    static VellomaError notAnInteger(const QString& value)
    {
        return VellomaError(tr("'%1' is not a valid integer value").arg(value));
    }
    static VellomaError cannotWrite(const QString& path)
    {
        return VellomaError(tr("Unable to write to %1").arg(path));
    }

private:
    QString m_text;
    QByteArray m_utf8;
};
