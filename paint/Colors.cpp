#include "paint/Colors.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace {

struct TPaletteEntry {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

constexpr auto A = QPalette::Active;
constexpr auto I = QPalette::Inactive;
constexpr auto D = QPalette::Disabled;

// The desktop's system colours by their index (0..30), each taken from the
// palette role that plays the same part in Qt's widgets.
constexpr std::array<TPaletteEntry, 31> SystemColors = {{
    {A, QPalette::Button},           // 0 scroll bar
    {A, QPalette::Dark},             // 1 desktop background
    {A, QPalette::Highlight},        // 2 active caption
    {I, QPalette::Highlight},        // 3 inactive caption
    {A, QPalette::Window},           // 4 menu
    {A, QPalette::Base},             // 5 window (clWindow)
    {A, QPalette::Shadow},           // 6 window frame
    {A, QPalette::WindowText},       // 7 menu text
    {A, QPalette::Text},             // 8 window text (clWindowText)
    {A, QPalette::HighlightedText},  // 9 caption text
    {A, QPalette::Button},           // 10 active border
    {I, QPalette::Button},           // 11 inactive border
    {A, QPalette::Mid},              // 12 application workspace
    {A, QPalette::Highlight},        // 13 highlight
    {A, QPalette::HighlightedText},  // 14 highlighted text
    {A, QPalette::Button},           // 15 button face (clBtnFace)
    {A, QPalette::Dark},             // 16 button shadow (clBtnShadow)
    {D, QPalette::Text},             // 17 grey text
    {A, QPalette::ButtonText},       // 18 button text
    {I, QPalette::HighlightedText},  // 19 inactive caption text
    {A, QPalette::Light},            // 20 button highlight (clBtnHighlight)
    {A, QPalette::Shadow},           // 21 3D dark shadow
    {A, QPalette::Midlight},         // 22 3D light
    {A, QPalette::ToolTipText},      // 23 info text
    {A, QPalette::ToolTipBase},      // 24 info background
    {A, QPalette::Window},           // 25 unassigned on the desktop: the window colour
    {A, QPalette::Link},             // 26 hot light
    {A, QPalette::Highlight},        // 27 gradient of the active caption
    {I, QPalette::Highlight},        // 28 gradient of the inactive caption
    {A, QPalette::Highlight},        // 29 menu highlight
    {A, QPalette::Window},           // 30 menu bar
}};

}  // namespace

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) return QColor(RedOf(color), GreenOf(color), BlueOf(color));
  const std::uint8_t index = SystemColorIndex(color);
  // The desktop gives black for an index it does not know.
  if (index >= SystemColors.size()) return QColor(Qt::black);
  const TPaletteEntry& entry = SystemColors[index];
  return QApplication::palette().color(entry.Group, entry.Role);
}

TColor FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return RGBColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                  static_cast<std::uint8_t>(rgb.blue()));
}
