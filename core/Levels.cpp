/*
 * Maps a level to its limits. The Custom pair is read at each GetLevelLimits call, so a changed
 * pair counts from the next call.
 */
#include "core/Levels.h"

std::int32_t CustomVelocity = DefaultCustomVelocity;
std::int32_t CustomAcceleration = DefaultCustomAcceleration;

TLevelLimits GetLevelLimits(TLevel level) {
  switch (level) {
    case lvEasy: return {14, 4};
    case lvMedium: return {18, 6};
    case lvHard: return {22, 8};
    default: return {CustomVelocity, CustomAcceleration};
  }
}

bool IsFixedLevel(TLevel level) {
  return level == lvEasy || level == lvMedium || level == lvHard;
}
