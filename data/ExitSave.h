#pragma once
// Saving when the process ends under the program.
//
// Qt's platform plugins end the process themselves when the display goes
// away: the X11 plugin with exit(1) ("The X11 connection broke"), the
// Wayland plugin of Qt 6.4 with _exit(1) right after its warning "The
// Wayland connection broke" (or "... experienced a fatal error"), which runs
// no exit handlers. The store needs no display, so the data module saves
// then as well: from an exit handler, and from the message handler that the
// Wayland warning passes through, on the user-interface thread and once.
// A failure is told on the standard error: there is no display to show it.

#include <functional>

// The save to make; an empty function: none (the data module is gone).
void SaveWhenTheProcessEnds(std::function<void()> save);
