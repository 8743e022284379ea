#pragma once
// On Wayland every window of the game paints in software, yet Qt's wayland
// platform loads the whole EGL and Mesa stack for its default client buffers,
// more than doubling the game's resident size. Shared-memory buffers are all
// the game needs. A player's own QT_WAYLAND_CLIENT_BUFFER_INTEGRATION wins.

// Call before the application object is created.
void PreferSharedMemoryBuffers();

// Qt makes its choice when the first window is created. Call after that: the
// choice leaves the environment again, so programs that the game starts (the
// browser for its links) make their own.
void KeepBufferChoiceToOurselves();
