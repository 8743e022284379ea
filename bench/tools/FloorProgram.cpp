// The yardstick for the game's CPU while it plays: the same visible work
// per 50 ms tick done the ordinary Qt Widgets way. A point runs diagonally
// over a field of the game's size, bouncing off its edges; every tick draws a
// 3 px segment on a retained QImage, updates that segment's rectangle and
// sets a score label to a growing number. No sound.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 573;
constexpr int FieldTop = 34;
constexpr int TickMilliseconds = 50;
constexpr int Step = 7;        // pixels a tick along each axis, as the game's point at speed
constexpr int PenWidth = 3;
constexpr int Margin = 20;     // the point turns back this far from an edge

class TFloorField : public QWidget {
 public:
  explicit TFloorField(QWidget* parent) : QWidget(parent), FImage(ClientWidth, ClientHeight - FieldTop,
                                                                  QImage::Format_RGB32) {
    FImage.fill(Qt::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(FImage.size());
    FX = FImage.width() / 2;
    FY = FImage.height() / 2;
  }

  // Moves the point one tick on and draws the segment it made.
  void Tick() {
    const QPoint from(FX, FY);
    if (FX + FStepX < Margin || FX + FStepX > width() - Margin) FStepX = -FStepX;
    if (FY + FStepY < Margin || FY + FStepY > height() - Margin) FStepY = -FStepY;
    FX += FStepX;
    FY += FStepY;
    const QPoint to(FX, FY);
    QPainter painter(&FImage);
    painter.setPen(QPen(Qt::green, PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    update(QRect(from, to).normalized().adjusted(-PenWidth, -PenWidth, PenWidth, PenWidth));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), FImage, event->rect());
  }

 private:
  QImage FImage;
  int FX = 0, FY = 0;
  int FStepX = Step, FStepY = Step;
};

class TFloorWindow : public QWidget {
 public:
  TFloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Floor program"));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(colours);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(19);
    font.setBold(true);
    setFont(font);

    FScore = new QLabel(QStringLiteral("0"), this);
    FScore->setGeometry(8, 4, 300, 25);
    FField = new TFloorField(this);
    FField->move(0, FieldTop);

    FTimer.setInterval(TickMilliseconds);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] {
      FField->Tick();
      FPoints += 2 * Step;
      FScore->setNum(FPoints);
    });
    FTimer.start();
  }

 private:
  QLabel* FScore = nullptr;
  TFloorField* FField = nullptr;
  QTimer FTimer;
  int FPoints = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TFloorWindow window;
  window.show();
  return QApplication::exec();
}
