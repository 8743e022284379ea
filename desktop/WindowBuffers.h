#pragma once
// How the game's windows hand their pixels to the display. Every window
// paints in software, and Qt's defaults suit other programs better:
// - On Wayland, Qt's default client buffers load the whole EGL and Mesa
//   stack, more than doubling the game's resident size; shared-memory
//   buffers are all the game needs.
// - On X11, Qt shares its window image with the X server (MIT-SHM). Then,
//   before it paints over pixels it last sent, it waits for the server to
//   answer a round trip, so that the server is not still reading them; the
//   score caption is painted on every tick, so every tick paid the wait and
//   two wake-ups. A tick changes a few kilobytes, which travel in the
//   request itself for less, and nothing has to wait.
// A player's own QT_WAYLAND_CLIENT_BUFFER_INTEGRATION or QT_XCB_NO_MITSHM wins.

// Call before the application object is created.
void ChooseWindowBuffers();

// Qt makes its choice when it connects to the display and creates the first
// window. Call after that: the choices leave the environment again, so
// programs that the game starts (the browser for its links) make their own.
void KeepBufferChoicesToOurselves();
