#pragma once
// Fontconfig reads and parses its whole configuration the first time a font
// is looked up, several milliseconds of work. Started first thing, that
// reading runs on a thread of its own beside the application object's
// connection to the display and the window's first frame.

// Starts the reading (once).
void StartFontConfiguration();
// Waits until the reading is done; at once when it is, or was never started.
// The first font lookup must come after it: a lookup meanwhile would read
// the whole configuration again.
void AwaitFontConfiguration();

