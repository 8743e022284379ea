#include "ui/Field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The field is a surface the game draws on; the window names it and
// describes the game's state in it.
QAccessibleInterface* FieldAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("TField") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Canvas);
  return nullptr;
}

}  // namespace

TField::TField(const QSize& size, QWidget* parent)
    : QWidget(parent), FCanvas(size.width(), size.height(), devicePixelRatioF()) {
  static const bool accessible = [] {
    QAccessible::installFactory(FieldAccessible);
    return true;
  }();
  (void)accessible;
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
