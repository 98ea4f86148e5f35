#pragma once
#include "app/Tfrm_VLMMain.h"
#include "library/LibraryPane.h"

#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

// Header only: the support library links the core alone, and this needs the windows.

// A shown main window whose start-up has finished, with the library folder "Cards" selected and
// so its first card opened.
inline std::unique_ptr<Tfrm_VLMMain> ShowMainWindowAtCardsFolder()
{
    auto window = std::make_unique<Tfrm_VLMMain>();
    QSignalSpy finished(window.get(), &Tfrm_VLMMain::startupFinished);
    window->show();
    if (finished.isEmpty())
        finished.wait(3000);
    QTreeWidget* tree = window->library()->tree();
    const QList<QTreeWidgetItem*> found
        = tree->findItems(QStringLiteral("Cards"), Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        tree->setCurrentItem(found.first());
        window->library()->TreeView1Click();
    }
    return window;
}
