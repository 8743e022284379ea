#include "ui/WindowIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QThreadPool>

#include <vector>

void LoadWindowIcon() {
  // The application waits for the pool's work as it ends, so the pictures
  // never come back to an application that is gone.
  QThreadPool::globalInstance()->start([] {
    std::vector<QImage> pictures;
    // Named as PNG: a reader left to guess would load every image plug-in
    // to ask each whether it knows the file.
    for (const char* size : {"16", "32", "48", "256"})
      pictures.emplace_back(QStringLiteral(":/icons/%1.png").arg(QLatin1String(size)), "png");
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [pictures = std::move(pictures)] {
          QIcon icon;
          for (const QImage& picture : pictures)
            if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
          QGuiApplication::setWindowIcon(icon);
        },
        Qt::QueuedConnection);
  });
}
