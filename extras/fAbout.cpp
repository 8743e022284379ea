#include "extras/fAbout.h"

#include "core/Maker.h"
#include "desktop/Placement.h"
#include "desktop/Resources.h"
#include "desktop/WindowShape.h"
#include "paint/Colors.h"
#include "widgets/KvControls.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace {

constexpr int PenWidth = 10;
// The outline's middle runs on the client rectangle inset by half the pen
// (5 to 398 across, 5 to 283 down, so that the pen is 10 pixels wide on all
// four sides), with corner ellipses a quarter of that rectangle's shorter side.
constexpr int MiddleWidth = TFormAbout::ClientWidth - PenWidth;
constexpr int MiddleHeight = TFormAbout::ClientHeight - PenWidth;
constexpr qreal CornerRadius = std::min(MiddleWidth, MiddleHeight) / 4 / 2.0;

QPainterPath RoundedRect(qreal inset, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(inset, inset, TFormAbout::ClientWidth - 2 * inset, TFormAbout::ClientHeight - 2 * inset),
                      radius, radius);
  return path;
}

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

QImage TFormAbout::PanelImage(qreal devicePixelRatio) {
  const QSize size = (QSizeF(ClientWidth, ClientHeight) * devicePixelRatio).toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Unsmoothed, so every edge pixel is pure navy or not painted at all.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(clNavy));
  p.drawPath(RoundedRect(0, CornerRadius + PenWidth / 2));
  p.setBrush(ToQColor(clSkyBlue));
  p.drawPath(RoundedRect(PenWidth, CornerRadius - PenWidth / 2));
  return image;
}

TFormAbout::TFormAbout(QWidget* parent, bool blended) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  InitResources();
  setObjectName("FormAbout");
  setWindowTitle("FormAbout");
  setAccessibleName(tr("About %1").arg(ProductName));
  setFixedSize(ClientWidth, ClientHeight);
  FRealAlpha = MakeTranslucent(this, blended);
  // The black key colour around the corners is not painted: with real alpha
  // it stays fully transparent.
  if (FRealAlpha) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  // Only the rounded panel shows (and takes the pointer); the window around
  // its corners is cut away, on X11 as finely as the screen's pixels. With
  // real alpha the transparent corners need no cut, but on Wayland it keeps
  // the pointer off the corners.
  if (!FRealAlpha || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    ShapeToPicture(this, &TFormAbout::PanelImage);
  setFont(BoxFont(11, false));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(clBlack));
  colours.setColor(QPalette::WindowText, ToQColor(clBlue));
  setPalette(colours);

  Image2 = AddPicture(":/about/Image2.bmp", 32);

  KvLabel1 = AddKvLabel(ProductName, 32, 56);
  KvLabel1->SetShadowSize(2);

  Image1 = AddPicture(":/about/Image1.bmp", 96);
  Image2->setAccessibleName(MakerName);
  Image1->setAccessibleName(tr("The emblem of %1").arg(MakerName));
  Label9 = AddLabel(tr("Version 1.0"), 13, true, clNavy, 160);
  Label10 = AddLabel(tr("Copyright \u00A9 2026 %1").arg(MakerName), 11, false, clBlue, 176);

  KvLabel2 = AddKvLabel(tr("Web: ") + MakerWebAddress, 11, 200);
  KvLabel2->SetURL(MakerWebAddress);
  KvLabel3 = AddKvLabel(tr("E-Mail: ") + MakerMailAddress, 11, 216);
  KvLabel3->SetURL(QString("mailto:") + MakerMailAddress + "?subject=" + MailSubject);
  for (TKvLabel* link : {KvLabel2, KvLabel3}) {
    link->setCursor(Qt::PointingHandCursor);
    link->SetHotTrack(true);
    link->SetHotStyle(fsBold | fsUnderline);
    link->SetShadowSize(1);
  }

  Label1 = AddLabel(tr("For every body who plays the game"), 11, false, clBlue, 240);

  // Every item is centred in the box, its middle at 201 or 202, but the mail
  // caption, whose middle is at 213. Placed once each has its final width.
  const std::pair<QWidget*, int> middles[] = {{Image2, 202},   {KvLabel1, 202}, {Image1, 202},   {Label9, 202},
                                              {Label10, 202},  {KvLabel2, 201}, {KvLabel3, 213}, {Label1, 201}};
  for (const auto& [item, middle] : middles) item->move(middle - item->width() / 2, item->y());
}

QLabel* TFormAbout::AddPicture(const QString& resourcePath, int top) {
  auto* picture = new QLabel(this);
  picture->setPixmap(TransparentPicture(resourcePath));
  picture->adjustSize();
  picture->move(0, top);
  picture->installEventFilter(this);
  return picture;
}

QLabel* TFormAbout::AddLabel(const QString& text, int pixelSize, bool bold, TColor color, int top) {
  auto* label = new QLabel(text, this);
  label->setFont(BoxFont(pixelSize, bold));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(colours);
  label->adjustSize();
  label->move(0, top);
  label->installEventFilter(this);
  return label;
}

TKvLabel* TFormAbout::AddKvLabel(const QString& text, int pixelSize, int top) {
  auto* label = new TKvLabel(this);
  label->setFont(BoxFont(pixelSize, true));
  label->SetFontColor(clNavy);
  label->SetShadowColor(clWhite);
  label->SetCaption(text);
  label->move(0, top);
  connect(label, &TKvLabel::Click, this, &TFormAbout::FormClick);
  return label;
}

void TFormAbout::FormClick() { reject(); }

void TFormAbout::Shape1MouseUp() { reject(); }

// Drawn in the screen's own pixels, so that a scaled screen shows smooth
// curves rather than the panel's pixels grown into blocks.
void TFormAbout::paintEvent(QPaintEvent*) {
  if (FPanel.isNull() || FPanel.devicePixelRatio() != devicePixelRatioF()) FPanel = PanelImage(devicePixelRatioF());
  QPainter p(this);
  if (!FRealAlpha) p.fillRect(rect(), ToQColor(clBlack));
  p.drawImage(0, 0, FPanel);
}

// The panel takes every button; a button released over a caption or picture
// that went down on the panel still counts as the panel's.
void TFormAbout::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FPanelPressed = childAt(at) == nullptr && OnPanel(at);
  event->accept();
}

// Where no mask keeps the pointer off the corners, a button there is not
// on the panel.
bool TFormAbout::OnPanel(const QPoint& at) {
  if (FPanel.isNull()) FPanel = PanelImage(devicePixelRatioF());
  const QPoint pixel = (QPointF(at) * FPanel.devicePixelRatio()).toPoint();
  return FPanel.rect().contains(pixel) && qAlpha(FPanel.pixel(pixel)) != 0;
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
