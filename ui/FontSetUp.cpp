#include "ui/FontSetUp.h"

#include <fontconfig/fontconfig.h>

// FcInit loads the configuration Qt's font database then finds in place.
std::jthread StartFontConfiguration() {
  return std::jthread([] { FcInit(); });
}
