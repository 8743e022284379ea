#pragma once
// A window cut to a picture's shape, as fine as the screen's own pixels.

#include <QImage>

#include <functional>

class QWidget;

// Draws the window's shape at a device pixel ratio: the window shows, and
// takes the pointer, exactly where the picture is not transparent.
using TShapePicture = std::function<QImage(qreal devicePixelRatio)>;

// Cuts window to picture and keeps it so. On X11 the shape is set with the
// X Shape extension in device pixels, for what shows and for what takes the
// pointer, once the native window exists and again on every move to
// another screen, whose device pixel ratio may differ. Elsewhere (or on an X
// server without the extension) it is the window's mask, which is made of
// whole window pixels, drawn at ratio 1.
void ShapeToPicture(QWidget* window, TShapePicture picture);
