/*
 * Moves, copies or deletes the items of a semicolon-separated path list, putting questions, errors
 * and progress to a FileOperationQuestions object. run() turns the lists into source and
 * destination pairs, checks them, creates a missing target folder and then carries out the pairs
 * in order. A false from planning or from carrying out a pair ends the run. A replacement the user
 * declines does not: it sets m_skipped, the rest goes on, and run() returns false at the end. The
 * messages and checks read m_operation, so it must be set before planning.
 */
#include "platform/FileOperation.h"

#include "base/UserPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace FileOp {

// Empty parts are dropped, so a closing or doubled semicolon adds no entry: "/a;;/b;" gives /a and
// /b.
QStringList PathListEntries(const QString& list)
{
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool AppendToPathList(QString& list, const QString& path)
{
    // Such a path would be read back as two entries, so it is refused and the list stays as it
    // was.
    if (path.contains(QLatin1Char(';')))
        return false;
    list += path + QLatin1Char(';');
    return true;
}

QStringList SplitPathList(const QString& list, int limit)
{
    QStringList lists;
    QString current;
    for (const QString& entry : PathListEntries(list)) {
        const QString piece = entry + QLatin1Char(';');
        // The limit counts the semicolons too. With a limit of 10, /aaa and /bbb take 5 characters
        // each and share a list, and a third such entry starts the next one. An entry longer than
        // the limit is not cut: it gets a list of its own.
        if (!current.isEmpty() && current.size() + piece.size() > limit) {
            lists << current;
            current.clear();
        }
        current += piece;
    }
    if (!current.isEmpty())
        lists << current;
    return lists;
}

bool IsSameOrBelow(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(path);
    QString f = QDir::cleanPath(folder);
    if (p == f)
        return true;
    // The slash keeps /lib/cards2 from counting as below /lib/cards. The root already ends in one.
    // The comparison is of text alone, so links must be resolved by the caller, as checkItem()
    // does.
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return p.startsWith(f);
}

} // namespace FileOp

namespace {

// Exists, counting a symbolic link whose target is gone.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A real folder: a symbolic link is acted on as the link itself.
bool IsRealDir(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

QString NameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString Child(const QString& folder, const QString& name)
{
    // Joining onto the root must give /a, not //a.
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QStringList Children(const QString& folder)
{
    // Hidden and system entries, the latter including links without a target, are listed as well;
    // left out, they would be missing from copies and would make the rmdir() of an emptied folder
    // fail.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The path with its folders' links resolved, the last part left as it is.
QString Resolved(const QString& path)
{
    QString parent = QFileInfo(path).path();
    QString rest = NameOf(path);
    // Climbs to the nearest folder that exists, since a target may not have been created yet. If
    // /lib links to /data/lib and /lib/new is missing, /lib/new/a.vlm becomes /data/lib/new/a.vlm.
    // The planned paths are absolute, so the climb ends at the root at the latest.
    while (!QFileInfo(parent).isDir() && parent != QLatin1String("/")) {
        rest = NameOf(parent) + QLatin1Char('/') + rest;
        parent = QFileInfo(parent).path();
    }
    const QString canonical = QFileInfo(parent).canonicalFilePath();
    return QDir::cleanPath(Child(canonical.isEmpty() ? parent : canonical, rest));
}

qint64 CountTree(const QString& path)
{
    // The item itself counts, so a folder with two files gives 3. This matches copyItem() and
    // removeItem(), which call step() once for each item.
    qint64 count = 1;
    if (IsRealDir(path))
        for (const QString& name : Children(path))
            count += CountTree(Child(path, name));
    return count;
}

QRegularExpression WildcardExpression(const QString& pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        // Other characters are escaped, so the brackets in photo(1)*.jpg stand for themselves.
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchored to the whole name: *.vlm does not match a.vlm.bak.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

QString ErrnoText()
{
    // Must be called right after the failing system call, as a later call may overwrite errno.
    return qt_error_string(errno);
}

QString Verb(int operation)
{
    switch (operation) {
    case FileOp::Move:
        // The second argument goes to the translators: it shows the sentences that the word is put
        // into.
        return FileOperation::tr("move", "Cannot ... / want to ... the folder");
    case FileOp::Copy:
        return FileOperation::tr("copy", "Cannot ... / want to ... the folder");
    default:
        return FileOperation::tr("delete", "Cannot ... / want to ... the folder");
    }
}

QString Progressive(int operation)
{
    switch (operation) {
    case FileOp::Move:
        return FileOperation::tr("Moving");
    case FileOp::Copy:
        return FileOperation::tr("Copying");
    default:
        return FileOperation::tr("Deleting");
    }
}

} // namespace

FileOperation::FileOperation(FileOperationQuestions& questions, quint16 flags)
    : m_questions(questions)
    , m_flags(flags)
{
}

bool FileOperation::run(int operation, const QString& sources, const QString& target)
{
    m_operation = operation;
    // What an earlier run left behind is cleared, so one object can run several operations.
    m_createFolder.clear();
    m_done = m_total = 0;
    m_skipped = false;
    if (operation < FileOp::Move || operation > FileOp::Delete)
        return false;
    const QStringList lists = FileOp::SplitPathList(sources);
    if (lists.isEmpty())
        return false;

    // Everything is planned before anything is done, so a refusal leaves the disk untouched.
    QList<QList<Item>> batches;
    QList<Item> all;
    for (const QString& list : lists) {
        QList<Item> items;
        // With more than one list, a single entry in one of them must not take the target's own
        // name, so plan() is told that there are several.
        if (!plan(FileOp::PathListEntries(list), lists.size() > 1, target, items))
            return false;
        batches << items;
        all += items;
    }
    // Asked once for all lists together, after planning and before anything is deleted.
    if (operation == FileOp::Delete && !confirmDelete(all))
        return false;
    // A rename takes a folder over whole and counts as one step; copying and deleting visit its
    // contents.
    for (const Item& item : all)
        m_total += operation == FileOp::Move ? 1 : CountTree(item.source);
    // mkpath() also creates missing parent folders. The folder was agreed to in prepareTarget(),
    // but is made here, once every item has passed its checks.
    if (!m_createFolder.isEmpty() && !QDir().mkpath(m_createFolder))
        return cannot(m_createFolder, FileOperation::tr("The folder could not be created."));

    // One operation for each list.
    for (const QList<Item>& batch : batches)
        for (const Item& item : batch)
            if (!carry(item))
                return false;
    // False here means that the run went to its end but left something out at the user's wish.
    return !m_skipped;
}

bool FileOperation::plan(
    const QStringList& entries, bool several, const QString& target, QList<Item>& items)
{
    QStringList paths;
    bool wildcard = false;
    for (const QString& entry : entries)
        if (!expand(entry, paths, wildcard))
            return false;
    if (paths.isEmpty())
        return false;
    if (m_operation == FileOp::Delete) {
        for (const QString& path : paths)
            items << Item { path, QString() };
    } else {
        // Only the first entry of the target list is used.
        const QStringList targets = FileOp::PathListEntries(target);
        if (targets.isEmpty() || QDir::isRelativePath(targets.first()))
            return error(FileOperation::tr("Cannot %1: no destination folder was given.")
                             .arg(Verb(m_operation)));
        const QString to = QDir::cleanPath(targets.first());
        // Copying /a/x.bmp to a missing /b/y.bmp makes a file y.bmp. With two items, several lists
        // or a wildcard, even one that matched a single file, /b/y.bmp is taken as a folder to be
        // created.
        if (!QFileInfo(to).isDir() && paths.size() == 1 && !wildcard && !several) {
            // One item onto a name that is not a folder: the item takes that name.
            if (!prepareTarget(QFileInfo(to).path()))
                return false;
            items << Item { paths.first(), to };
        } else {
            if (!prepareTarget(to))
                return false;
            for (const QString& path : paths)
                items << Item { path, Child(to, NameOf(path)) };
        }
    }
    // The checks need the destinations, so they follow the pairing.
    for (const Item& item : items)
        if (!checkItem(item))
            return false;
    return true;
}

bool FileOperation::expand(const QString& entry, QStringList& paths, bool& wildcard)
{
    if (QDir::isRelativePath(entry))
        return cannot(entry, FileOperation::tr("Cannot find the specified file."));
    const QString path = QDir::cleanPath(entry);
    // Looked up literally first, so a file whose real name contains * or ? is taken as itself and
    // not as a pattern.
    if (Exists(path)) {
        paths << path;
        return true;
    }
    const QString pattern = NameOf(path);
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return cannot(path, FileOperation::tr("Cannot find the specified file."));
    const QString folder = QFileInfo(path).path();
    // Wildcards work in the last part of the path alone; the folder part is taken as written.
    const QStringList names = Children(folder).filter(WildcardExpression(pattern));
    if (names.isEmpty())
        return cannot(path, FileOperation::tr("Cannot find the specified file."));
    for (const QString& name : names)
        paths << Child(folder, name);
    wildcard = true;
    return true;
}

bool FileOperation::prepareTarget(const QString& folder)
{
    // The second test spares the user the same question when several lists share a target that is
    // still to be created.
    if (QFileInfo(folder).isDir() || folder == m_createFolder)
        return true;
    if (Exists(folder))
        return cannot(folder,
            FileOperation::tr("A file with this name already exists where the folder should be."));
    // Either flag is enough to create the folder without asking.
    const bool ask = !(m_flags & (FileOp::NoConfirmation | FileOp::NoConfirmMkdir));
    if (ask
        && m_questions.ask(
               FileOperation::tr("The folder '%1' does not exist.\n\nDo you want to create it?")
                   .arg(folder),
               MessageButtons::YesNo | MessageIcon::Question)
            != DialogAnswer::Yes)
        return false;
    // Just noted: run() creates it after the planning.
    m_createFolder = folder;
    return true;
}

bool FileOperation::checkItem(const Item& item)
{
    if (QDir::cleanPath(item.source) == QLatin1String("/"))
        return cannot(item.source, FileOperation::tr("This folder cannot be changed."));
    if (m_operation == FileOp::Delete)
        return true;
    // Resolving the folders' links reveals one place reached by two paths. The last part stays
    // unresolved, because a link is moved or copied as a link and is not the same item as its
    // target.
    const QString source = Resolved(item.source);
    const QString destination = Resolved(item.destination);
    if (source == destination)
        return cannot(
            item.source, FileOperation::tr("The source and destination file names are the same."));
    // Copying /a to /a/b would create b, find it among the children of /a, copy it to /a/b/b and
    // so on without end.
    if (IsRealDir(item.source) && FileOp::IsSameOrBelow(destination, source))
        return cannot(item.source,
            FileOperation::tr("The destination folder is a subfolder of the source folder."));
    return true;
}

bool FileOperation::confirmDelete(const QList<Item>& items)
{
    if (m_flags & FileOp::NoConfirmation)
        return true;
    QString text;
    // The list is not empty, as plan() refuses an empty one, so first() is valid below. A link to
    // a folder gets the question for a file, because its contents are not deleted.
    if (items.size() > 1)
        text = FileOperation::tr("Are you sure you want to delete these %1 items?")
                   .arg(items.size());
    else if (IsRealDir(items.first().source))
        text = FileOperation::tr(
            "Are you sure you want to remove the folder '%1' and all its contents?")
                   .arg(NameOf(items.first().source));
    else
        text = FileOperation::tr("Are you sure you want to delete '%1'?")
                   .arg(NameOf(items.first().source));
    text += FileOperation::tr("\n\nDeleted items cannot be recovered.");
    return m_questions.ask(text, MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes;
}

FileOperation::Answer FileOperation::askYesNoCancel(const QString& text)
{
    if (m_flags & FileOp::NoConfirmation)
        return Answer::Yes;
    switch (m_questions.ask(text, MessageButtons::YesNoCancel | MessageIcon::Question)) {
    case DialogAnswer::Yes:
        return Answer::Yes;
    case DialogAnswer::No:
        return Answer::No;
    // An answer other than Yes or No counts as Cancel and stops the run.
    default:
        return Answer::Cancel;
    }
}

bool FileOperation::error(const QString& text)
{
    if (!(m_flags & FileOp::NoErrorUi))
        m_questions.ask(text, MessageButtons::Ok | MessageIcon::Error);
    // The fixed result lets callers report and fail in one return statement, also when NoErrorUi
    // keeps the message back.
    return false;
}

bool FileOperation::cannot(const QString& path, const QString& reason)
{
    return error(
        FileOperation::tr("Cannot %1 '%2': %3").arg(Verb(m_operation), NameOf(path), reason));
}

bool FileOperation::step(const QString& path)
{
    // Asked before the item is touched: a false from progress() stops the run with this item
    // unchanged.
    if (!m_questions.progress(
            m_done, m_total, QStringLiteral("%1 '%2'").arg(Progressive(m_operation), NameOf(path))))
        return false;
    ++m_done;
    return true;
}

bool FileOperation::carry(const Item& item)
{
    switch (m_operation) {
    case FileOp::Move:
        return moveItem(item.source, item.destination);
    case FileOp::Copy:
        return copyItem(item.source, item.destination);
    default:
        return removeItem(item.source);
    }
}

FileOperation::Answer FileOperation::resolveClash(const QString& source, const QString& destination)
{
    const bool folders = IsRealDir(source);
    // A folder cannot replace a file, nor a file a folder. This stops the run even under
    // NoConfirmation, which answers only the questions further down. A link to a folder counts as
    // a file here.
    if (folders != IsRealDir(destination)) {
        cannot(source,
            FileOperation::tr(
                "A file or folder with the same name already exists in the destination."));
        return Answer::Cancel;
    }
    const QString name = NameOf(destination);
    if (folders)
        return askYesNoCancel(FileOperation::tr(
            "This folder already contains a folder named '%1'.\n\nIf the files in "
            "the existing folder have the same names as files in the folder you "
            "are moving or copying, they will be replaced. Do you still want to "
            "%2 the folder?")
                                  .arg(name, Verb(m_operation)));
    return askYesNoCancel(
        FileOperation::tr("This folder already contains a file named '%1'.\n\nWould "
                          "you like to replace the existing file?")
            .arg(name));
}

bool FileOperation::moveItem(const QString& source, const QString& destination)
{
    if (!step(source))
        return false;
    if (Exists(destination)) {
        switch (resolveClash(source, destination)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            // The item counts as dealt with, so the others go on, while run() remembers that
            // something was left out.
            m_skipped = true;
            return true;
        case Answer::Yes:
            break;
        }
        if (IsRealDir(source)) {
            // Moved one by one, because rename() cannot put a folder over one that has contents.
            for (const QString& name : Children(source))
                if (!moveItem(Child(source, name), Child(destination, name)))
                    return false;
            ::rmdir(QFile::encodeName(source).constData()); // stays when items were skipped
            return true;
        }
        // A file over a file: rename replaces in one step.
    }
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData())
        == 0)
        return true;
    // EXDEV means that the two paths lie on different file systems, which rename() cannot bridge.
    // Other errors are final.
    if (errno != EXDEV)
        return cannot(source, ErrnoText());
    // Another file system: copy, then delete the original unless part of it was skipped.
    const bool replace = Exists(destination);
    const bool skippedBefore = m_skipped;
    // A folder gets here only when its destination is free, so copyItem() has no clash to ask
    // about. Files and links are copied directly, because copyItem() would repeat the question
    // answered above.
    if (IsRealDir(source)) {
        if (!copyItem(source, destination))
            return false;
    } else if (QFileInfo(source).isSymLink() ? !copyLink(source, destination, replace)
                                             : !copyFile(source, destination, replace)) {
        return false;
    }
    return m_skipped != skippedBefore || removeItem(source);
}

bool FileOperation::copyItem(const QString& source, const QString& destination)
{
    if (!step(source))
        return false;
    bool replace = false;
    if (Exists(destination)) {
        switch (resolveClash(source, destination)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            m_skipped = true;
            return true;
        case Answer::Yes:
            replace = true;
            break;
        }
    }
    // Must come before the test for a folder: a link fails that test and would go to copyFile(),
    // which copies the target's contents in place of the link.
    if (QFileInfo(source).isSymLink())
        return copyLink(source, destination, replace);
    if (!IsRealDir(source))
        return copyFile(source, destination, replace);
    // With replace set the folder is already there and is filled further.
    if (!replace && !QDir().mkdir(destination))
        return cannot(
            source, FileOperation::tr("The folder '%1' could not be created.").arg(destination));
    for (const QString& name : Children(source))
        if (!copyItem(Child(source, name), Child(destination, name)))
            return false;
    // Set after the contents: a source folder without write permission would otherwise make its
    // copy refuse the files.
    QFile::setPermissions(destination, QFile::permissions(source));
    return true;
}

bool FileOperation::copyFile(const QString& source, const QString& destination, bool replace)
{
    QFile in(source);
    // QFile::copy() does not overwrite, so a file that appeared in the meantime gives an error and
    // is kept.
    if (!replace)
        return in.copy(destination) || cannot(source, in.errorString());
    // Copy beside the old file and rename over it, so the old one stays if copying fails.
    QString part;
    // Tries photo.jpg.part0, then .part1 and so on until a name is free. Being in the same folder
    // keeps the rename within one file system.
    for (int n = 0; part.isEmpty() || Exists(part); ++n)
        part = destination + QStringLiteral(".part%1").arg(n);
    if (!in.copy(part))
        return cannot(source, in.errorString());
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(destination).constData())
        != 0) {
        // Read before the clean-up, which may change errno.
        const QString reason = ErrnoText();
        QFile::remove(part);
        return cannot(source, reason);
    }
    return true;
}

bool FileOperation::copyLink(const QString& source, const QString& destination, bool replace)
{
    QByteArray target(4096, '\0');
    const ssize_t length
        = ::readlink(QFile::encodeName(source).constData(), target.data(), target.size());
    if (length < 0)
        return cannot(source, ErrnoText());
    // readlink() writes no closing zero and returns the length; truncate() cuts the array there
    // and leaves it terminated for symlink(). The stored text is copied unchanged, so a relative
    // link is then read from its new folder.
    target.truncate(int(length));
    // symlink() fails on a name that is taken, so the old item has to go first.
    if (replace && !QFile::remove(destination))
        return cannot(source, FileOperation::tr("The existing item could not be replaced."));
    if (::symlink(target.constData(), QFile::encodeName(destination).constData()) != 0)
        return cannot(source, ErrnoText());
    return true;
}

bool FileOperation::removeItem(const QString& path)
{
    if (!step(path))
        return false;
    // A link to a folder does not enter this branch: the link is removed below and the folder's
    // contents stay.
    if (IsRealDir(path)) {
        // The contents go first, since rmdir() removes empty folders only. A failure inside ends
        // the run with the items before it already deleted.
        for (const QString& name : Children(path))
            if (!removeItem(Child(path, name)))
                return false;
        if (::rmdir(QFile::encodeName(path).constData()) != 0)
            return cannot(path, ErrnoText());
        return true;
    }
    QFile file(path);
    return file.remove() || cannot(path, file.errorString());
}
