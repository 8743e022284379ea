#pragma once
// Where windows appear: centred over the main window or on the screen, and
// never with the control that moves or closes them off the screen.

#include <QRect>
#include <Qt>

class QWidget;

// The application's main window: the active window when it is a plain
// top-level window, else the first visible one; nullptr when there is none.
QWidget* MainWindow();

// The sides where a window keeps its moving or closing control: when the
// window does not fit the screen on an axis, it is aligned to that side.
inline constexpr Qt::Alignment KeepTopLeft = Qt::AlignLeft | Qt::AlignTop;
inline constexpr Qt::Alignment KeepTopRight = Qt::AlignRight | Qt::AlignTop;  // a title bar's close button

// The available area of the screen under the middle of mainWindow, or of the
// primary screen when there is no main window.
QRect AvailableArea(const QWidget* mainWindow);

// A rectangle of the given size centred over `over` in whole pixels (left at
// over's left + (over's width - width) / 2, the same for the top). On each
// axis where it fits the available area it is then moved into that area;
// where it does not, it is aligned to the side that `keep` names.
QRect CentredPlace(const QSize& size, const QRect& over, const QRect& available, Qt::Alignment keep);

// Centres window's client area over mainWindow, or on the available area of
// the primary screen when there is none, as CentredPlace says. A frame that
// the window manager adds is kept on the screen too, once it is known.
void CenterOver(QWidget* window, const QWidget* mainWindow, Qt::Alignment keep = KeepTopLeft);
void CenterOnScreen(QWidget* window, Qt::Alignment keep = KeepTopLeft);

// The same each time the window is shown, at the size it has then (for a
// dialog that lays itself out when it is shown).
void CenterOnScreenWhenShown(QWidget* window, Qt::Alignment keep = KeepTopLeft);
