#pragma once
// TColor to QColor: plain colours by their bytes, system colours through the
// application palette at the moment of drawing.

#include "core/Types.h"

#include <QColor>

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);  // an RGB TColor, never a system colour
