#include "widgets/Panel.h"

#include "paint/Colors.h"
#include "widgets/Accessibility.h"

#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor color) {
  FColor = color;
  update();
}

void TPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(FColor));
}

// Qt keeps sending the moves and the release to the widget that took the
// press while any button is held, so the window follows the pointer even
// when it leaves the status bar.
void TPanel::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->globalPosition().toPoint());
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->globalPosition().toPoint());
}

void TPanel::mouseReleaseEvent(QMouseEvent*) { emit MouseUp(); }
