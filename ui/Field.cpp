#include "ui/Field.h"

#include <QMouseEvent>
#include <QPainter>

TField::TField(const QSize& size, QWidget* parent)
    : QWidget(parent), FCanvas(size.width(), size.height(), devicePixelRatioF()) {
  setFixedSize(size);
  // Every pixel of a paint comes from the canvas: Qt must not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
}

void TField::ShowDirty() {
  const QRegion dirty = FCanvas.TakeDirty() & rect();
  if (!dirty.isEmpty()) update(dirty);
}

bool TField::MatchDevicePixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (FCanvas.Image().devicePixelRatio() == ratio) return false;
  FCanvas.Resize(width(), height(), ratio);
  return true;
}

// Whatever the window's buffer held before (on some platforms an older
// frame, or nothing), every pixel asked for is taken from the canvas.
void TField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& image = FCanvas.Image();
  const qreal ratio = image.devicePixelRatio();
  for (const QRect& r : event->region()) {
    const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    // A clip of one rectangle lets Qt copy the rows straight; under the
    // event's clip of several it goes pixel span by pixel span.
    painter.setClipRect(r);
    painter.drawImage(QRectF(r), image, source);
  }
}

void TField::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TField::mouseReleaseEvent(QMouseEvent*) { emit MouseUp(); }
