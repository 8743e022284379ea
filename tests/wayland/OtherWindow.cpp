// Another program's window, for the tests in which the game loses the focus:
// a small grey window titled "Other window" in the top-left corner of the
// screen, clear of the game's window, on whichever platform Qt picks (the
// X server or a Wayland compositor). It prints "active" on its standard
// output each time it becomes the active window, and runs until it is
// ended.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>

namespace {

class TOtherWindow : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), QColor(128, 128, 128)); }
};

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  TOtherWindow window;
  window.setTitle(QStringLiteral("Other window"));
  window.setGeometry(0, 0, 200, 100);
  QObject::connect(&window, &QWindow::activeChanged, [&window] {
    if (!window.isActive()) return;
    std::puts("active");
    std::fflush(stdout);
  });
  window.show();
  window.requestActivate();
  return app.exec();
}
