#pragma once
// TField: the play field. Its picture lives in a retained canvas; drawing
// goes into the canvas, and ShowDirty asks for a paint of only what that
// drawing touched. The widget's own paint copies the rectangles it is asked
// for from the canvas and draws nothing itself.

#include "paint/Canvas.h"

#include <QWidget>

class TField : public QWidget {
  Q_OBJECT

 public:
  TField(const QSize& size, QWidget* parent = nullptr);

  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

  // Schedules the screen update of what the canvas drawing touched since
  // the last call.
  void ShowDirty();

  // Gives the canvas the device pixel ratio of the field's screen; true when
  // it had to be recreated (its picture is then lost).
  bool MatchDevicePixelRatio();

 signals:
  void MouseMove(int x, int y);  // field coordinates
  void MouseUp();                // any button

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCanvas FCanvas;
};
