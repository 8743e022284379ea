#pragma once
// Fontconfig reads and parses its whole configuration the first time a font
// is looked up, a few milliseconds before the first caption can be measured.
// Started first thing, that reading runs beside the application object's
// connection to the display; the first font lookup waits for it.

#include <thread>

// The reading, on a thread of its own; joining it makes fontconfig ready.
std::jthread StartFontConfiguration();
