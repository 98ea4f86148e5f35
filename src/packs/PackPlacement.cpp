/*
 * Moves staged files into the library one rename at a time and logs the finished steps, which
 * undo() then works through backwards. placeTree walks the folders, makeFolder creates the missing
 * ones and placeFile settles name clashes. A step is logged only after its change succeeded, so
 * undo() touches nothing that was not done. A failed placement is left as it stands, and the
 * caller has to call undo() to reverse it.
 */
#include "packs/PackPlacement.h"

#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PackPlacement)
};

bool pathExists(const QString& path)
{
    // exists() follows links and is false for a link whose target is gone; isSymLink() makes such
    // a link count as taking up the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A rename that never replaces: target is known not to exist.
QString rename(const QString& from, const QString& to)
{
    std::error_code error;
    // std::filesystem::rename would replace an existing file, so the caller has to free the target
    // first. The error_code form reports a failure without throwing.
    std::filesystem::rename(
        QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (!error)
        return QString();
    return Tr::tr("%1 could not be moved to %2: %3")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
            QString::fromStdString(error.message()));
}

} // namespace

QString FreeNumberedName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The number goes before the last dot: "a.b.vlm" becomes "a.b(1).vlm", and "README", without a
    // dot, becomes "README(1)".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int k = 1;; ++k) {
        const QString candidate = PathIn(info.path(),
            base + QLatin1Char('(') + QString::number(k) + QLatin1Char(')') + extension);
        if (!pathExists(candidate))
            return candidate;
    }
}

PackPlacement::PackPlacement(Clash clash, const QString& asideFolder)
    : m_clash(clash)
    , m_asideFolder(asideFolder)
{
}

QString PackPlacement::makeFolder(const QString& path)
{
    // A folder that is already there is not logged, so undo() leaves it alone.
    const QFileInfo info(path);
    if (info.isDir())
        return QString();
    // A file or a dangling link in the way is an error. mkdir makes a single level, so the parent
    // must exist, which placeTree ensures by making each folder before going into it.
    if (pathExists(path) || !QDir().mkdir(path))
        return Tr::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(path));
    m_steps.append({ Step::MadeFolder, path, QString() });
    return QString();
}

QString PackPlacement::placeTree(const QString& stagedFolder, const QString& targetFolder)
{
    QString error = makeFolder(targetFolder);
    const QFileInfoList entries
        = QDir(stagedFolder)
              .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDir::Name);
    // Stops at the first error; what was placed until then remains in the log for undo().
    for (qsizetype i = 0; error.isEmpty() && i < entries.size(); ++i) {
        const QFileInfo& entry = entries[i];
        const QString target = PathIn(targetFolder, entry.fileName());
        // A link to a folder is moved as a link, not walked into.
        error = entry.isDir() && !entry.isSymLink() ? placeTree(entry.filePath(), target)
                                                    : placeFile(entry.filePath(), target);
    }
    return error;
}

QString PackPlacement::placeFile(const QString& staged, const QString& target)
{
    QString destination = target;
    // Only cards and pictures (names with a dot) are kept under a numbered name; anything
    // else a pack brings is replaced, as before.
    const bool numbered
        = m_clash == Clash::NumberedName && QFileInfo(target).fileName().contains(QLatin1Char('.'));
    if (pathExists(target) && numbered) {
        destination = FreeNumberedName(target);
    } else if (pathExists(target)) {
        // The number of steps so far makes the name unique, because moving a file aside adds a
        // step. Files of the same name from different folders therefore do not meet here.
        const QString aside = PathIn(m_asideFolder, QString::number(m_steps.size()));
        if (!QDir().mkpath(m_asideFolder))
            return Tr::tr("The folder %1 could not be created.")
                .arg(QDir::toNativeSeparators(m_asideFolder));
        const QString error = rename(target, aside);
        if (!error.isEmpty())
            return error;
        // Logged before the new file moves in, so undo() can bring the old one back if that second
        // rename fails.
        m_steps.append({ Step::MovedAside, target, aside });
    }
    const QString error = rename(staged, destination);
    if (error.isEmpty())
        m_steps.append({ Step::MovedIn, destination, QString() });
    return error;
}

QString PackPlacement::undo()
{
    // Each step is undone even when an earlier one could not be.
    QStringList failures;
    // Newest first matters: a placed file must go before the replaced one returns to the same
    // path, and a folder must be emptied before rmdir, which removes only empty folders.
    while (!m_steps.isEmpty()) {
        const Step step = m_steps.takeLast();
        const QString shown = QDir::toNativeSeparators(step.path);
        switch (step.kind) {
        case Step::MovedIn:
            if (!QFile::remove(step.path))
                failures << Tr::tr("%1 could not be removed.").arg(shown);
            break;
        case Step::MovedAside: {
            const QString error = rename(step.aside, step.path);
            if (!error.isEmpty())
                failures << error;
            break;
        }
        case Step::MadeFolder:
            if (!QDir().rmdir(step.path))
                failures << Tr::tr("The folder %1 could not be removed.").arg(shown);
            break;
        }
    }
    return failures.join(QLatin1Char('\n'));
}
