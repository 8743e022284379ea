#pragma once
// TField: the play field. Its picture lives in a retained canvas; drawing
// goes into the canvas, and ShowDirty puts on screen only what that drawing
// touched. The widget's own paint copies the requested rectangle from the
// canvas and draws nothing itself; of a crash ring's bands it copies only
// the ring's own pixels, the window's buffer holding the rest already.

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
  // The canvas's changes asked for since the last paint.
  void KeepChanges(TCanvas::TChanges& changes);
  void ForgetChanges();
  // Writes the kept spans into the window's buffer, when it is an image
  // the canvas's pixels go into as they are; false when they cannot.
  bool WriteSpans(QPainter& painter);

  TCanvas FCanvas;
  QRegion FRequested;
  QRegion FCopy;
  std::vector<TCanvas::TRowSpan> FSpans;
};
