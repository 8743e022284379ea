#pragma once
// Keeps an open modal window over the window it blocks. A window manager on
// X11 keeps a dialog above its parent; a Wayland compositor may not (sway
// raises and focuses any window clicked, and its default answer to an
// activation request is only to mark the window urgent). There, when the
// blocked window becomes active, the modal window is shown anew: a window
// that the compositor maps is put on top and given the focus.

class QWidget;

// Watches window for as long as it lives.
void KeepModalWindowsOver(QWidget* window);
