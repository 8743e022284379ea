#include "ui/WindowIcon.h"

#include <QPixmap>
#include <QString>

std::future<std::vector<QImage>> StartLoadingWindowIcon() {
  return std::async(std::launch::async, [] {
    std::vector<QImage> pictures;
    // Named as PNG: a reader left to guess would load every image plug-in
    // to ask each whether it knows the file.
    for (const char* size : {"16", "32", "48", "256"})
      pictures.emplace_back(QStringLiteral(":/icons/%1.png").arg(QLatin1String(size)), "png");
    return pictures;
  });
}

QIcon WindowIcon(std::future<std::vector<QImage>>& pictures) {
  QIcon icon;
  for (const QImage& picture : pictures.get())
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
  return icon;
}
