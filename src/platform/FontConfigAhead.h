#pragma once

// The system's font configuration takes a few milliseconds to load, nearly all of what the
// first text a window lays out waits for. Loading it on a thread of its own from the start
// lets the window's thread build the rest meanwhile; should the window need fonts sooner, it
// loads them itself as it would have, and whichever is first is kept.
namespace FontConfigAhead {
void Start(); // once per process; later calls do nothing
void Finish(); // waits for the thread, before the process ends
} // namespace FontConfigAhead
