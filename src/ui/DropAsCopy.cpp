/*
 * Settles the drop action before accepting, since that action is what the drag's source is told.
 */
#include "ui/DropAsCopy.h"

#include <QDropEvent>

bool AcceptDropAsCopy(QDropEvent* event)
{
    if (!(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}
