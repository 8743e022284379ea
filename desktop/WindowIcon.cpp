#include "desktop/WindowIcon.h"

#include <QGuiApplication>
#include <QIcon>

void SetWindowIcon() {
  QIcon pictures;
  for (const char* size : {"16", "32", "48", "256"})
    pictures.addFile(QStringLiteral(":/icons/%1.png").arg(QLatin1String(size)));
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName(), pictures));
}
