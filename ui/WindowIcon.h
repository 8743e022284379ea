#pragma once
// The windows' icon, in the sizes the desktop asks for. Its pictures are
// decoded on a thread of their own once the main window's first picture is
// on screen: a thread at work beside the start, even on another core, slows
// it down on some machines.

// Starts decoding the pictures (the resources must be registered); the
// application takes them as its windows' icon, on the GUI thread, when they
// are decoded.
void LoadWindowIcon();
