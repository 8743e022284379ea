#pragma once
// Fontconfig reads and parses its whole configuration the first time a font
// is looked up, several milliseconds of work. Started ahead, that reading
// runs on a thread of its own: on a start that draws its first frame with
// fonts, beside the application object's connection to the display; on a
// start from the picture kept by the start before, once that is on screen.

// Starts the reading (once).
void StartFontConfiguration();
// Waits until the reading is done; at once when it is, or was never started.
// The first font lookup must come after it: a lookup meanwhile would read
// the whole configuration again.
void AwaitFontConfiguration();
