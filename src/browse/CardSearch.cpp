#include "browse/CardSearch.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "library/LibraryWalk.h"
#include "platform/ZipComponent.h"

#include <QDirIterator>
#include <QLocale>

namespace {

QString Lowered(const QString& text)
{
    return QLocale::system().toLower(text);
}

QString JoinFolder(const QString& relative, const QString& name)
{
    return relative.isEmpty() ? name : relative + QLatin1Char('\\') + name;
}

} // namespace

CardSearch::CardSearch(const QString& libraryRoot, const QString& text, Field field)
    : m_root(libraryRoot)
    , m_loweredText(Lowered(text))
    , m_key(FieldKey(field))
{
}

QString CardSearch::FieldKey(Field field)
{
    return field == Field::Keywords ? QStringLiteral("Keywords") : QStringLiteral("Artist");
}

bool CardSearch::Matches(const QString& value, const QString& loweredText)
{
    return !value.isEmpty() && Lowered(value).contains(loweredText, Qt::CaseSensitive);
}

void CardSearch::Run()
{
    m_stopped = false;
    walkFolder(m_root, QString());
}

void CardSearch::walkFolder(const QString& folder, const QString& relative)
{
    QDirIterator entries(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        if (BetweenEntries)
            BetweenEntries();
        if (m_stopped)
            return;
        entries.next();
        const QFileInfo info = entries.fileInfo();
        switch (LibraryWalk::KindOf(info)) {
        case LibraryWalk::Kind::Folder:
            walkFolder(info.filePath(), JoinFolder(relative, info.fileName()));
            break;
        case LibraryWalk::Kind::Card:
            checkCard(info.filePath(), info.fileName(), relative);
            break;
        case LibraryWalk::Kind::Other:
            break;
        }
    }
}

void CardSearch::checkCard(
    const QString& cardPath, const QString& fileName, const QString& relative)
{
    // The same INI entry that extracting the card would give, read without touching the disk.
    QByteArray ini;
    ZipComponent zip;
    zip.ZipFilename = cardPath;
    if (!zip.ReadEntry(CardBaseName(fileName) + QStringLiteral(".ini"), ini))
        return;
    const QString value = ReadIniStringFromData(ini, QStringLiteral("Main"), m_key, QString());
    if (Matches(value, m_loweredText) && OnHit)
        OnHit({ fileName, relative });
}
