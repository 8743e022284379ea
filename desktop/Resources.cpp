/*
 * Registers the vornask resources on the first call; later calls do nothing.
 */
#include "desktop/Resources.h"

#include <QtGlobal>

void InitResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(vornask);
    return true;
  }();
  (void)registered;
}
