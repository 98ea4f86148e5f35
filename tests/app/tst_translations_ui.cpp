/*
 * Checks the German translation from two sides: the .ts file read as plain XML, and the main
 * window built with the translations installed. The file test needs the VELLOMA_TRANSLATIONS
 * environment variable to name the folder that holds the file. The window tests install a language
 * first and build the window afterwards, then compare its captions. Translators are global to the
 * application, so they are removed after each test function and data row, and the next one starts
 * in English.
 */
#include "app/Tfrm_VLMMain.h"
#include "app/Translations.h"
#include "common/TestEnvironment.h"

#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty for a finished one
};

// Reads the file front to back without building a tree, so each element fills in the entry begun
// before it. The error text is written only on failure, so the caller passes in an empty string.
// After an XML error the messages read so far are still returned.
QList<Message> ReadMessages(const QString& tsFile, QString* error)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        // A context's name stands ahead of its messages, so it is kept and copied into each
        // message until the next name element replaces it.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // The entry starts with empty fields: a message that lacks a translation element keeps
            // an empty translation and is reported as not translated.
            messages.append({ context, {}, {}, {} });
        } else if (name == QLatin1String("source") && !messages.isEmpty()) {
            // Line ends written as <byte/> elements carry no text of their own.
            messages.last().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("translation") && !messages.isEmpty()) {
            // The attribute has to be fetched before the text, because readElementText moves the
            // reader on to the end tag, which has no attributes.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation
                = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// A set ignores order and repeats, so "%1 of %2" and "%2 von %1" compare equal, while a dropped or
// invented number does not.
QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// Items of one menu (or the menu bar's titles) whose accelerator letter another item has.
QStringList SharedAccelerators(const QList<QAction*>& actions)
{
    QHash<QKeySequence, QString> taken;
    QStringList shared;
    for (const QAction* action : actions) {
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        // Captions without an accelerator, separators among them, cannot clash.
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            shared << taken.value(key) + QStringLiteral(" / ") + action->text();
        // The later caption replaces the earlier one, so three items sharing a letter give two
        // entries: first with second, then second with third.
        taken.insert(key, action->text());
    }
    return shared;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void germanFileIsCompleteAndKeepsMarkers();
    void languageFollowsTheUsersList_data();
    void languageFollowsTheUsersList();
    void germanMenusHaveTheirOwnAccelerators();

private:
    TestEnvironment m_env;
};

void TranslationsTest::germanFileIsCompleteAndKeepsMarkers()
{
    QString error;
    // If the variable is not set, the path becomes "/velloma_de.ts" and the test fails at the next
    // check with the file's own error text.
    const QList<Message> messages = ReadMessages(
        qEnvironmentVariable("VELLOMA_TRANSLATIONS") + QStringLiteral("/velloma_de.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const Message& message : messages) {
        const QString where = message.context + QStringLiteral(": ") + message.source;
        // A finished message has no type attribute, so obsolete and vanished entries fail here too
        // and may not stay in the file.
        if (!message.type.isEmpty() || message.translation.trimmed().isEmpty())
            faults << where + QStringLiteral(" is not translated");
        if (Placeholders(message.source) != Placeholders(message.translation))
            faults << where + QStringLiteral(" loses or adds a %N marker");
        // Only the presence of an accelerator is compared, not its letter: "&Help" and "&Hilfe"
        // pass, "&Help" and "Hilfe" do not.
        if (QKeySequence::mnemonic(message.source).isEmpty()
            != QKeySequence::mnemonic(message.translation).isEmpty())
            faults << where + QStringLiteral(" loses or adds an accelerator");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::languageFollowsTheUsersList_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("help"); // the Help menu's title
    QTest::newRow("German") << QStringList { QStringLiteral("de-DE") } << QStringLiteral("de")
                            << QStringLiteral("&Hilfe");
    QTest::newRow("Austrian, after a language without a translation")
        << QStringList { QStringLiteral("ja-JP"), QStringLiteral("de-AT") } << QStringLiteral("de")
        << QStringLiteral("&Hilfe");
    // English ends the search although German follows it in the list; an empty result means that
    // no translation was chosen.
    QTest::newRow("English first") << QStringList { QStringLiteral("en-GB"), QStringLiteral("de") }
                                   << QString() << QStringLiteral("&Help");
    QTest::newRow("no translation")
        << QStringList { QStringLiteral("ja-JP") } << QString() << QStringLiteral("&Help");
}

void TranslationsTest::languageFollowsTheUsersList()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QFETCH(QString, help);
    QCOMPARE(InstallTranslations(languages), chosen);
    Tfrm_VLMMain window;
    // Help has to stay the last title of the menu bar for this comparison to hold.
    QCOMPARE(window.menuBar()->actions().last()->text(), help);
    // Qt's own texts follow: the standard buttons speak the same language.
    const bool german = !chosen.isEmpty();
    // translate() hands back the source text when no installed catalogue has the entry, so an
    // unchanged "Cancel" means Qt's German texts are absent.
    QCOMPARE(
        QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"), german);
}

void TranslationsTest::germanMenusHaveTheirOwnAccelerators()
{
    // Object names do not change with the language, so they link a German caption to its English
    // one.
    QHash<QString, QString> english; // action name -> caption
    {
        // The inner block destroys the English window before the language changes.
        Tfrm_VLMMain window;
        for (const QAction* action : window.findChildren<QAction*>())
            english.insert(action->objectName(), action->text());
        for (const QMenu* menu : window.findChildren<QMenu*>())
            english.insert(menu->objectName(), menu->title());
    }
    QCOMPARE(InstallTranslations({ QStringLiteral("de") }), QStringLiteral("de"));
    Tfrm_VLMMain window;
    QStringList faults = SharedAccelerators(window.menuBar()->actions());
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    // Without a menu the loop below would check nothing and the test would pass.
    QVERIFY(!menus.isEmpty());
    for (const QMenu* menu : menus) {
        if (!menu->title().isEmpty() && menu->title() == english.value(menu->objectName()))
            faults << menu->title() + QStringLiteral(" is not translated");
        // Accelerators compete only within one menu, so each menu, sub-menus included, is checked
        // as a group of its own.
        faults << SharedAccelerators(menu->actions());
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->text() == english.value(action->objectName()))
                faults << action->text() + QStringLiteral(" is not translated");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations_ui.moc"
