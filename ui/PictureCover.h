#pragma once
// A picture laid over the whole of its parent window until the window's own
// widgets can paint: the widgets under it are not painted while it covers
// them. It takes no mouse input; the widgets under it do.

#include <QImage>
#include <QWidget>

class TPictureCover : public QWidget {
  Q_OBJECT

 public:
  TPictureCover(QImage picture, QWidget* parent);

 signals:
  // The picture went to the screen (not merely into a grab of the window);
  // emitted from the event loop, after the paint that put it there.
  void Shown();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FPicture;
};
