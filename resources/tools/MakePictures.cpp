// Draws the about box's two pictures (the maker's name and the maker's
// emblem, 24-bit BMP on a key colour that the box leaves unpainted) and the
// program icon (SVG and PNG sizes) into the given resources directory.
#include <QBitmap>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextStream>

#include <cstdio>

namespace {

// The key colour: the bottom-left pixel of each picture, never painted.
const QColor Key(255, 0, 255);
const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor SkyBlue(166, 202, 240);
const QColor White(255, 255, 255);

bool SaveBmp(const QImage& image, const QString& path) {
  // RGB888 makes Qt write a 24-bit bitmap.
  return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

// The maker's name: bold italic letters with a navy-to-blue fill inside a
// white outline. The outline is drawn without smoothing so that its outer
// edge meets the key colour cleanly; the fill is smoothed against the white,
// and only there: where a smoothed edge reached past the outline it would
// mix with the key colour into a near-magenta pixel that is not the key.
QImage MakerName() {
  QImage image(130, 28, QImage::Format_RGB32);
  image.fill(Key);
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setItalic(true);
  font.setPixelSize(26);
  const QString text = "Kelvadyne";
  // Shrink until the name fits with room for the outline.
  while (QFontMetricsF(font).horizontalAdvance(text) > 122) font.setPixelSize(font.pixelSize() - 1);
  const QFontMetricsF metrics(font);
  const qreal x = (image.width() - metrics.horizontalAdvance(text)) / 2;
  const qreal baseline = (image.height() + metrics.ascent() - metrics.descent()) / 2;
  QPainterPath path;
  path.addText(x, baseline, font, text);

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(White, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(White);
  p.drawPath(path);
  // The clip: every pixel the outline covered. (In the bitmap of a colour
  // mask, the pixels of that colour are the clear ones.)
  p.setClipRegion(QRegion(QBitmap::fromImage(image.createMaskFromColor(Key.rgb(), Qt::MaskInColor))));
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient fill(0, 0, 0, image.height());
  fill.setColorAt(0, Blue);
  fill.setColorAt(1, Navy);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  return image;
}

// The maker's emblem: a navy planet with a tilted blue ring and a white
// trail with its point, framed in white where it meets the key colour.
QImage MakerEmblem() {
  QImage image(50, 37, QImage::Format_RGB32);
  image.fill(Key);
  const QPointF centre(25, 18.5);
  QPainter p(&image);

  // The ring's far half, behind the planet.
  p.translate(centre);
  p.rotate(-18);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(White, 5));
  p.drawEllipse(QPointF(0, 0), 22, 7);
  p.setPen(QPen(Blue, 2));
  p.drawEllipse(QPointF(0, 0), 22, 7);
  p.resetTransform();

  // The planet.
  p.setPen(QPen(White, 2));
  p.setBrush(Navy);
  p.drawEllipse(centre, 14, 14);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient shine(centre + QPointF(-5, -5), 16);
  shine.setColorAt(0, QColor(60, 90, 200));
  shine.setColorAt(1, Navy);
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawEllipse(centre, 12.5, 12.5);

  // A trail across the planet, ending in its point.
  QPainterPath trail;
  trail.moveTo(centre + QPointF(-9, 6));
  trail.cubicTo(centre + QPointF(-3, -8), centre + QPointF(3, 8), centre + QPointF(8, -5));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 220, 0), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(trail);
  p.setPen(Qt::NoPen);
  p.setBrush(White);
  p.drawEllipse(centre + QPointF(8, -5), 2.2, 2.2);

  // The ring's near half, in front of the planet: the lower half of the ellipse.
  p.translate(centre);
  p.rotate(-18);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF ring(-22, -7, 44, 14);
  p.setPen(QPen(White, 5));
  p.drawArc(ring, 180 * 16, 180 * 16);
  p.setPen(QPen(Blue, 2));
  p.drawArc(ring, 180 * 16, 180 * 16);
  return image;
}

// The program icon on a 256-unit grid: a black field with rounded corners,
// a trail whose colour cycles along its length, its point, and the rings of
// a crash. The same shapes go into the SVG and every PNG size.
struct TIconTrail {
  QPointF Start{52, 196}, Control1{84, 60}, Control2{150, 230}, End{196, 84};
};
const QColor TrailColors[] = {QColor(255, 64, 64), QColor(255, 220, 0), QColor(0, 230, 90), QColor(0, 190, 255)};

void DrawIcon(QPainter& p, qreal size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 256.0, size / 256.0);
  p.setPen(QPen(Navy, 8));
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

  const TIconTrail t;
  QPainterPath trail(t.Start);
  trail.cubicTo(t.Control1, t.Control2, t.End);
  QLinearGradient cycle(t.Start, t.End);
  for (int i = 0; i < 4; ++i) cycle.setColorAt(i / 3.0, TrailColors[i]);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(cycle), 16, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(trail);

  p.setPen(QPen(White, 6));
  for (qreal r : {22.0, 36.0}) p.drawEllipse(t.End, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(White);
  p.drawEllipse(t.End, 11, 11);
}

QString IconSvg() {
  const TIconTrail t;
  QString svg;
  QTextStream s(&svg);
  auto pt = [](QPointF q) { return QString("%1 %2").arg(q.x()).arg(q.y()); };
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
    << "  <title>Vornask</title>\n"
    << "  <defs>\n"
    << "    <linearGradient id=\"cycle\" gradientUnits=\"userSpaceOnUse\" x1=\"" << t.Start.x() << "\" y1=\""
    << t.Start.y() << "\" x2=\"" << t.End.x() << "\" y2=\"" << t.End.y() << "\">\n";
  for (int i = 0; i < 4; ++i)
    s << "      <stop offset=\"" << QString::number(i / 3.0, 'f', 3) << "\" stop-color=\"" << TrailColors[i].name()
      << "\"/>\n";
  s << "    </linearGradient>\n"
    << "  </defs>\n"
    << "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"44\" ry=\"44\" fill=\"#000000\" stroke=\""
    << Navy.name() << "\" stroke-width=\"8\"/>\n"
    << "  <path d=\"M " << pt(t.Start) << " C " << pt(t.Control1) << ", " << pt(t.Control2) << ", " << pt(t.End)
    << "\" fill=\"none\" stroke=\"url(#cycle)\" stroke-width=\"16\" stroke-linecap=\"round\"/>\n";
  for (int r : {22, 36})
    s << "  <circle cx=\"" << t.End.x() << "\" cy=\"" << t.End.y() << "\" r=\"" << r
      << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\"/>\n";
  s << "  <circle cx=\"" << t.End.x() << "\" cy=\"" << t.End.y() << "\" r=\"11\" fill=\"#ffffff\"/>\n"
    << "</svg>\n";
  return svg;
}

bool SaveText(const QString& text, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.toUtf8()) >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakePictures RESOURCES_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QString icon = "example.kelvadyne.Vornask";
  bool ok = SaveBmp(MakerName(), out.filePath("about/Image2.bmp")) &&
            SaveBmp(MakerEmblem(), out.filePath("about/Image1.bmp")) &&
            SaveText(IconSvg(), out.filePath("icons/" + icon + ".svg"));
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DrawIcon(p, size);
    p.end();
    ok = ok && image.save(out.filePath(QString("icons/%1/%2.png").arg(size).arg(icon)), "PNG");
  }
  if (!ok) std::fprintf(stderr, "MakePictures: could not write the pictures (do about/ and icons/N/ exist?)\n");
  return ok ? 0 : 1;
}
