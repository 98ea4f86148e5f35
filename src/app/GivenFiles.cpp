/*
 * Sorts the files given to the program into packs and cards by suffix and takes each through its
 * questions in turn. A "vlp" file goes to the pack installer; anything else must prove to be a
 * card by its zip entries before it is shown. Library folders travel through the helpers as node
 * paths: captions joined by backslashes, starting at the root caption. After an install or a copy
 * the library is reloaded, and only then is a copied card shown.
 */
#include "app/GivenFiles.h"

#include "app/Tfrm_VLMMain.h"
#include "base/UserPrompts.h"
#include "library/CardOpener.h"
#include "library/LibraryNavigator.h"
#include "library/LibraryPane.h"
#include "library/NodePaths.h"
#include "packs/PackPlacement.h"
#include "packs/Tfrm_Pack.h"
#include "platform/ZipComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QTreeWidget>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(GivenFiles)
};

} // namespace

QString InstallPackQuestion()
{
    return Tr::tr("Install the greeting card pack \"%1\"?");
}

QString CopyCardQuestion()
{
    return Tr::tr("Copy the card \"%1\" into which folder of your library?");
}

namespace {

// The node path of the library folder holding file; empty when it lies outside the library.
QString LibraryNodeOf(const QString& file)
{
    // Canonical paths on both sides let a card reached through a symbolic link still be recognised
    // as lying in the library. A path that does not exist gives an empty string and counts as
    // outside.
    const QString root = QFileInfo(NodePaths::LibraryRoot()).canonicalFilePath();
    const QString folder = QFileInfo(file).canonicalPath();
    if (root.isEmpty() || folder.isEmpty())
        return QString();
    if (folder == root)
        return NodePaths::RootCaption();
    // The added slash keeps a neighbour such as "/a/Lib2" from passing as a folder inside
    // "/a/Lib".
    if (!folder.startsWith(root + QLatin1Char('/')))
        return QString();
    // With root "/a/Lib" and folder "/a/Lib/Fun/Cats", mid drops the root and its slash, leaving
    // "Fun/Cats"; the result is the root caption followed by "\Fun\Cats".
    return NodePaths::RootCaption() + QLatin1Char('\\')
        + folder.mid(root.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void CollectNodePaths(const QTreeWidgetItem* node, QStringList& paths)
{
    // A folder is added before its children, so the question lists folders in the tree's order.
    paths << LibraryPane::NodePath(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectNodePaths(node->child(i), paths);
}

// A card has at least its picture entry; anything else is not opened nor copied.
bool LooksLikeCard(const QString& file)
{
    ZipComponent zip;
    zip.ZipFilename = file;
    QList<ZipComponent::EntryInfo> entries;
    if (!zip.ListEntries(entries))
        return false;
    static const QStringList Pictures { QStringLiteral("bmp"), QStringLiteral("dib"),
        QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jif"),
        QStringLiteral("jpeg") };
    // One picture is enough. The suffix is lowered first, so "Photo.JPG" counts, while an entry
    // marked refused does not.
    return std::any_of(entries.cbegin(), entries.cend(), [](const ZipComponent::EntryInfo& entry) {
        return !entry.refused && Pictures.contains(QFileInfo(entry.storedName).suffix().toLower());
    });
}

void ShowCard(Tfrm_VLMMain& window, const QString& nodePath, const QString& card)
{
    LibraryNavigator navigator = window.navigator();
    // The entry is looked up by bare file name in the folder just shown, so nothing is opened when
    // that folder cannot be shown.
    if (navigator.ShowFolder(nodePath))
        navigator.OpenEntry(QFileInfo(card).fileName());
}

// Asks for a library folder; empty when cancelled.
QString AskLibraryFolder(Tfrm_VLMMain& window, const QString& card)
{
    QStringList nodes;
    QTreeWidget* tree = window.library()->tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectNodePaths(tree->topLevelItem(i), nodes);
    if (nodes.isEmpty())
        return QString();
    // indexOf gives -1 when no listed folder is selected; max turns that into 0, the first folder
    // in the list.
    const int current = std::max(0, int(nodes.indexOf(window.navigator().SelectedNodePath())));
    bool ok = false;
    // The list is not editable (the false argument), so the answer is one of the node paths
    // collected above.
    const QString chosen = QInputDialog::getItem(&window, QStringLiteral("Velloma"),
        CopyCardQuestion().arg(QFileInfo(card).fileName()), nodes, current, false, &ok);
    return ok ? chosen : QString();
}

void OpenCard(Tfrm_VLMMain& window, const QString& card)
{
    if (!LooksLikeCard(card)) {
        ShowMessageBox(CardOpener::OpenErrorText(), MessageButtons::Ok);
        return;
    }
    const QString inLibrary = LibraryNodeOf(card);
    if (!inLibrary.isEmpty()) {
        ShowCard(window, inLibrary, card);
        return;
    }
    const QString node = AskLibraryFolder(window, card);
    if (node.isEmpty())
        return;
    const QString target = FreeNumberedName(
        QDir(NodePaths::FolderOfNodePath(node)).filePath(QFileInfo(card).fileName()));
    // QFile::copy does not overwrite, so a target that appeared since the name was chosen makes
    // the copy fail and leaves that file alone.
    QFile source(card);
    if (!source.copy(target)) {
        ShowMessageBox(
            Tr::tr("The card could not be copied into your library: %1").arg(source.errorString()),
            MessageButtons::Ok | MessageIcon::Error);
        return;
    }
    window.reloadLibrary();
    // The copy may have been given a numbered name, so the target is opened, not the name of the
    // source.
    ShowCard(window, node, target);
}

void InstallPack(Tfrm_VLMMain& window, const QString& pack)
{
    const QString question = InstallPackQuestion().arg(QFileInfo(pack).completeBaseName());
    if (ShowMessageBox(question, MessageButtons::YesNo | MessageIcon::Question)
        != DialogAnswer::Yes)
        return;
    Tfrm_Pack::InstallAndReport(pack);
    window.reloadLibrary();
}

} // namespace

void OpenGivenFiles(Tfrm_VLMMain& window, const QStringList& files)
{
    for (const QString& file : files) {
        // A folder fails this test as well as a missing file. The loop goes on, so one bad path
        // does not stop the files after it.
        if (!QFileInfo(file).isFile()) {
            ShowMessageBox(Tr::tr("The file \"%1\" could not be found.").arg(file),
                MessageButtons::Ok | MessageIcon::Error);
            continue;
        }
        if (QFileInfo(file).suffix().compare(QLatin1String("vlp"), Qt::CaseInsensitive) == 0)
            InstallPack(window, file);
        else
            OpenCard(window, file);
    }
}
