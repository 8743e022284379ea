// The yardstick for the game's start-up and its CPU at rest: the least a
// Qt Widgets program does to show a window of the game's size. It paints
// itself white and waits; it has no timers of its own.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
 public:
  TMinimalWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { setFixedSize(792, 573); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TMinimalWindow window;
  window.show();
  return QApplication::exec();
}
