#include "ui/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

std::jthread& FontConfiguration() {
  static std::jthread reading;
  return reading;
}

}  // namespace

void StartFontConfiguration() {
  // FcInit loads the configuration Qt's font database then finds in place.
  if (!FontConfiguration().joinable()) FontConfiguration() = std::jthread([] { FcInit(); });
}

void AwaitFontConfiguration() {
  if (FontConfiguration().joinable()) FontConfiguration().join();
}
