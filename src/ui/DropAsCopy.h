#pragma once

class QDropEvent;

// Takes files dropped from another program as a copy, whatever the drag proposed: a drop
// accepted as a move would let the file manager delete the original. False (and the drop
// refused) when the source does not offer a copy.
bool AcceptDropAsCopy(QDropEvent* event);
