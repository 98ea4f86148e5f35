#pragma once
#include <QApplication>

// The application object. Its error handler catches what escapes an event handler, shows the
// error's text with the information icon, and lets the program run on.
class VellomaApplication : public QApplication {
    Q_OBJECT
public:
    VellomaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The help file the application names: the program file's name with ".hlp", a supplied file.
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& helpFile) { m_helpFile = helpFile; }

private:
    QString m_helpFile = QStringLiteral("velloma.hlp");
};
