#include "ui/PictureCover.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>

TPictureCover::TPictureCover(QImage picture, QWidget* parent) : QWidget(parent), FPicture(std::move(picture)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(parent->rect());
}

void TPictureCover::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Its own pixels, alpha included, even where the window is translucent.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), FPicture);
  // Only a paint into the window's own buffer goes to the screen.
  QBackingStore* buffer = window()->backingStore();
  if (buffer && painter.paintEngine() && painter.paintEngine()->paintDevice() == buffer->paintDevice())
    QMetaObject::invokeMethod(this, &TPictureCover::Shown, Qt::QueuedConnection);
}
