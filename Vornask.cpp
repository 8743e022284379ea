// Program entry.
#include "ui/fMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vornask");
  QApplication::setApplicationDisplayName("Vornask");
  TFormMain form;
  FormMain = &form;
  form.FLevel = lvMedium;
  form.FLineColor = clLime;
  form.FSound = true;
  form.show();
  return app.exec();
}
