#pragma once
// TPanel: the status bar. A plain surface in its colour that reports the
// mouse presses, moves and releases on it (in screen coordinates) so the
// borderless window can be dragged by it.

#include "core/Types.h"

#include <QPoint>
#include <QWidget>

class TPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent = nullptr);

  TColor Color() const { return FColor; }
  void SetColor(TColor color);

 signals:
  void MouseDown(const QPoint& globalPos);
  void MouseMove(const QPoint& globalPos);
  void MouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TColor FColor = clBlack;
};
