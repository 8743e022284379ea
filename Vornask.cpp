// Program entry.
#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vornask");
  QApplication::setApplicationDisplayName("Vornask");
  return 0;
}
