#pragma once
// The high-score window, the help window and the about box are drawn at
// opacity 200 of 255 over what lies below them.

class QWidget;

inline constexpr int WindowAlpha = 200;

// Whether a compositor blends the program's windows with what lies below:
// always on Wayland; on X11 while a compositing manager runs.
bool CompositorBlends();

// Makes window translucent at WindowAlpha. Where a compositor blends, the
// window gets real alpha: its window colour and all it draws, its children
// included, go down at that opacity (a window that leaves parts of itself
// unpainted, fully transparent, turns its background fill off). Elsewhere
// it is drawn opaque, exactly as before, and only asks for the window
// opacity (which a compositor started later honours). Returns whether the
// window has real alpha.
bool MakeTranslucent(QWidget* window, bool blended = CompositorBlends());
