#include "extras/fAbout.h"

#include "core/Maker.h"
#include "extras/Placement.h"
#include "extras/Resources.h"
#include "ui/Colors.h"
#include "ui/KvControls.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

constexpr int PenWidth = 10;
// The outline's middle runs on the client rectangle inset by half the pen,
// with corner ellipses a quarter of that rectangle's shorter side.
constexpr int PanelWidth = TFormAbout::ClientWidth - PenWidth + 1;
constexpr int PanelHeight = TFormAbout::ClientHeight - PenWidth + 1;
constexpr int Corner = std::min(PanelWidth, PanelHeight) / 4;

// The faces of the box: the free face that stands in for the sans-serif
// faces it was designed with.
QFont BoxFont(int pixelSize, bool bold) {
  QFont font("Liberation Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QPixmap TransparentPicture(const QString& resourcePath) {
  QImage image(resourcePath);
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(image);
}

QPainterPath TFormAbout::PanelPath() {
  QPainterPath path;
  path.addRoundedRect(QRectF(PenWidth / 2, PenWidth / 2, PanelWidth, PanelHeight), Corner / 2.0, Corner / 2.0);
  return path;
}

QPainterPath TFormAbout::VisiblePath() {
  // The outer edge of the outline: half a pen beyond its middle.
  const qreal grow = PenWidth / 2;
  QPainterPath path;
  path.addRoundedRect(QRectF(PenWidth / 2 - grow, PenWidth / 2 - grow, PanelWidth + 2 * grow, PanelHeight + 2 * grow),
                      Corner / 2.0 + grow, Corner / 2.0 + grow);
  return path;
}

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  InitResources();
  setObjectName("FormAbout");
  setWindowTitle("FormAbout");
  setFixedSize(ClientWidth, ClientHeight);
  setWindowOpacity(200 / 255.0);
  // Only the rounded panel shows; the black window around its corners is cut away.
  setMask(QRegion(VisiblePath().toFillPolygon().toPolygon()));
  setFont(BoxFont(11, false));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(clBlack));
  colours.setColor(QPalette::WindowText, ToQColor(clBlue));
  setPalette(colours);

  Image2 = AddPicture(":/about/Image2.bmp", 137, 32);

  KvLabel1 = AddKvLabel(ProductName, 32, 144, 56);
  KvLabel1->SetShadowSize(2);

  Image1 = AddPicture(":/about/Image1.bmp", 177, 96);
  Label9 = AddLabel("Version 1.0", 13, true, clNavy, 163, 160);
  Label10 = AddLabel(QString("Copyright \u00A9 2026 %1").arg(MakerName), 11, false, clBlue, 139, 176);

  KvLabel2 = AddKvLabel(QString("Web: ") + MakerWebAddress, 11, 125, 200);
  KvLabel2->SetURL(MakerWebAddress);
  KvLabel3 = AddKvLabel(QString("E-Mail: ") + MakerMailAddress, 11, 135, 216);
  KvLabel3->SetURL(QString("mailto:") + MakerMailAddress + "?subject=" + MailSubject);
  for (TKvLabel* link : {KvLabel2, KvLabel3}) {
    link->setCursor(Qt::PointingHandCursor);
    link->SetHotTrack(true);
    link->SetHotStyle(fsBold | fsUnderline);
    link->SetShadowSize(1);
  }

  Label1 = AddLabel("For every body who plays the game", 11, false, clBlue, 108, 240);
}

QLabel* TFormAbout::AddPicture(const QString& resourcePath, int left, int top) {
  auto* picture = new QLabel(this);
  picture->setPixmap(TransparentPicture(resourcePath));
  picture->move(left, top);
  picture->adjustSize();
  picture->installEventFilter(this);
  return picture;
}

QLabel* TFormAbout::AddLabel(const QString& text, int pixelSize, bool bold, TColor color, int left, int top) {
  auto* label = new QLabel(text, this);
  label->setFont(BoxFont(pixelSize, bold));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(colours);
  label->move(left, top);
  label->adjustSize();
  label->installEventFilter(this);
  return label;
}

TKvLabel* TFormAbout::AddKvLabel(const QString& text, int pixelSize, int left, int top) {
  auto* label = new TKvLabel(this);
  label->setFont(BoxFont(pixelSize, true));
  label->SetFontColor(clNavy);
  label->SetShadowColor(clWhite);
  label->SetCaption(text);
  label->move(left, top);
  connect(label, &TKvLabel::Click, this, &TFormAbout::FormClick);
  return label;
}

void TFormAbout::FormClick() { reject(); }

void TFormAbout::Shape1MouseUp() { reject(); }

void TFormAbout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(clBlack));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(ToQColor(clNavy), PenWidth));
  p.setBrush(ToQColor(clSkyBlue));
  p.drawPath(PanelPath());
}

// The panel takes every button; a button released over a caption or picture
// that went down on the panel still counts as the panel's.
void TFormAbout::mousePressEvent(QMouseEvent* event) {
  FPanelPressed = childAt(event->position().toPoint()) == nullptr;
  event->accept();
}

void TFormAbout::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!FPanelPressed) return;  // a caption's button, passed on to the box
  FPanelPressed = false;
  Shape1MouseUp();
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
  // No cancel button: Escape does not close the box, only a click does.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Pictures and plain labels react to a primary-button click only, and keep
// every mouse button from the panel below.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) FPressedOn = watched;
      return true;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool clicked = mouse->button() == Qt::LeftButton && FPressedOn == watched &&
                           static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
      if (mouse->button() == Qt::LeftButton) FPressedOn = nullptr;
      if (clicked) FormClick();
      return true;
    }
    default:
      return QDialog::eventFilter(watched, event);
  }
}

void ShowAbout() {
  QWidget* mainWindow = MainWindow();
  TFormAbout form(mainWindow);
  CenterOver(&form, mainWindow);
  form.exec();
}

#include "moc_fAbout.cpp"
