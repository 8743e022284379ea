#include "ui/Field.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

TField::TField(const QSize& size, QWidget* parent)
    : QWidget(parent), FCanvas(size.width(), size.height(), devicePixelRatioF()) {
  setFixedSize(size);
  // Every pixel of a paint comes from the canvas: Qt must not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
}

namespace {

// Rings pending beyond this many rows are copied whole instead.
constexpr std::size_t MaxSpans = 16384;

}  // namespace

void TField::ShowDirty() {
  TCanvas::TChanges changes = FCanvas.TakeChanges();
  if (!rect().contains(changes.Screen.boundingRect())) changes.Screen &= rect();
  if (changes.Screen.isEmpty()) return;
  const QRegion dirty = changes.Screen;
  KeepChanges(changes);
  FCanvas.ReturnSpans(std::move(changes.Spans));
  update(dirty);
}

// Takes the spans themselves when none are kept yet, and leaves `changes`
// its own emptied store in exchange.
void TField::KeepChanges(TCanvas::TChanges& changes) {
  FRequested += changes.Screen;
  FCopy += changes.Copy;
  if (FSpans.size() + changes.Spans.size() > MaxSpans) {
    FCopy += changes.Screen;
    return;
  }
  if (FSpans.empty())
    FSpans.swap(changes.Spans);
  else
    FSpans.insert(FSpans.end(), changes.Spans.begin(), changes.Spans.end());
}

void TField::ForgetChanges() {
  FRequested = QRegion();
  FCopy = QRegion();
  FSpans.clear();
}

bool TField::MatchDevicePixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (FCanvas.Image().devicePixelRatio() == ratio) return false;
  FCanvas.Resize(width(), height(), ratio);
  return true;
}

void TField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& image = FCanvas.Image();
  const qreal ratio = image.devicePixelRatio();
  // What the buffer already holds needs no copy: in the bands asked for,
  // everything but what changed. A paint of the whole field is Qt's own
  // (a new buffer, a new screen) and takes everything.
  QRegion copy = event->region();
  if (!FSpans.empty() && copy != QRegion(rect()) && (copy & FRequested) == FRequested) {
    const QRegion kept = (copy - FRequested) + (copy & FCopy);
    if (WriteSpans(painter)) copy = kept;
  }
  for (const QRect& r : copy) {
    const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    // A clip of one rectangle lets Qt copy the rows straight; under the
    // event's clip of several it goes pixel span by pixel span.
    painter.setClipRect(r);
    painter.drawImage(QRectF(r), image, source);
  }
  ForgetChanges();
}

bool TField::WriteSpans(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return false;
  auto* target = static_cast<QImage*>(engine->paintDevice());
  const QImage& image = FCanvas.Image();
  const QImage::Format format = target->format();
  const bool sameBits = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
  // The buffer's pixels are the canvas's, moved by whole device pixels.
  const QTransform toDevice = painter.deviceTransform();
  const qreal ratio = image.devicePixelRatio();
  if (!sameBits || image.format() != QImage::Format_RGB32 || !target->isDetached() ||
      toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio ||
      toDevice.dx() != std::floor(toDevice.dx()) || toDevice.dy() != std::floor(toDevice.dy()))
    return false;
  const int dx = static_cast<int>(toDevice.dx());
  const int dy = static_cast<int>(toDevice.dy());
  if (dx < 0 || dy < 0 || dx + image.width() > target->width() || dy + image.height() > target->height())
    return false;
  // In their order, as the canvas took them; what else changed is copied after.
  uchar* const bits = target->bits();
  const qsizetype stride = target->bytesPerLine();
  for (const TCanvas::TRowSpan& span : FSpans)
    span.Fill(reinterpret_cast<QRgb*>(bits + (span.Row + dy) * stride) + dx);
  return true;
}

void TField::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TField::mouseReleaseEvent(QMouseEvent*) { emit MouseUp(); }
