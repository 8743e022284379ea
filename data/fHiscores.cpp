#include "data/fHiscores.h"

#include "data/dDM.h"
#include "desktop/Placement.h"
#include "desktop/Translucency.h"
#include "widgets/KvControls.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

TFormHiscores* FormHiscores = nullptr;

namespace {

const QColor Black(0, 0, 0);
const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);

// The window's face: Liberation Sans stands in for "MS Sans Serif".
QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(19);
  font.setBold(true);
  return font;
}

// Text with its top-left corner at (x, y) on an opaque black box of the
// text's width and the font's height.
void TextOut(QPainter& canvas, int x, int y, const QString& text) {
  const QFontMetrics metrics(canvas.font());
  canvas.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Black);
  canvas.drawText(x, y + metrics.ascent(), text);
}

}  // namespace

TFormHiscores::TFormHiscores(TGame& game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FGame(game) {
  setWindowTitle(QStringLiteral("Hiscores"));
  setFixedSize(ClientWidth, ClientHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Black);
  palette.setColor(QPalette::WindowText, Yellow);
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(WindowFont());

  // Of a fixed size: it never measures its caption to size itself.
  LLevel = new TKvLabel(this, TKvLabel::TBounds::Held);
  LLevel->setObjectName(QStringLiteral("LLevel"));
  LLevel->SetAutoSize(false);
  LLevel->ReleaseBounds();
  LLevel->setGeometry(65, 8, 307, 24);
  LLevel->SetAlignment(Qt::AlignHCenter);
  LLevel->setFont(WindowFont());
  LLevel->SetFontColor(clLime);
  LLevel->SetHotTrack(true);
  LLevel->SetHotColor(clRed);
  LLevel->SetHotStyle(fsBold);
  LLevel->SetShadowSize(1);
  LLevel->SetCaption(QStringLiteral("Easy Hiscores"));
  connect(LLevel, &TKvLabel::Click, this, &TFormHiscores::LLevelClick);

  Shape1 = new QWidget(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(8, 40, 417, 1);
  QPalette line = Shape1->palette();
  line.setColor(QPalette::Window, Lime);
  Shape1->setPalette(line);
  Shape1->setAutoFillBackground(true);

  FormCreate();
}

void TFormHiscores::FormCreate() { FTable = HiscoresEasy; }

void TFormHiscores::SelectTable(THiscoreTable* table) {
  FTable = table;
  if (table == HiscoresEasy)
    LLevel->SetCaption(QStringLiteral("Easy Hiscores"));
  else if (table == HiscoresMedium)
    LLevel->SetCaption(QStringLiteral("Medium Hiscores"));
  else
    LLevel->SetCaption(QStringLiteral("Hard Hiscores"));
}

void TFormHiscores::PaintTable(QPainter& canvas) {
  canvas.fillRect(QRect(0, TableTop, width(), height() - TableTop), Black);
  if (!FTable) return;
  canvas.setFont(font());
  const QFontMetrics metrics(font());
  for (std::size_t row = 0; row < FTable->size(); ++row) {
    const THiscoreEntry& entry = (*FTable)[row];
    const int i = static_cast<int>(row);
    canvas.setPen(i == FGame.FHiscoreIndex ? Lime : Yellow);
    const int y = TableTop + RowHeight * i;
    const QString rank = QString::number(i + 1) + u'.';
    TextOut(canvas, RankRight - metrics.horizontalAdvance(rank), y, rank);
    TextOut(canvas, NameLeft, y, QString::fromStdString(entry.Name));
    const QString score = QString::number(entry.Score);
    TextOut(canvas, ScoreRight - metrics.horizontalAdvance(score), y, score);
  }
}

void TFormHiscores::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintTable(canvas);
}

// The rows of the new table are painted at once: repaint() does not wait
// for the event loop.
void TFormHiscores::LLevelClick() {
  if (FTable == HiscoresEasy)
    SelectTable(HiscoresMedium);
  else if (FTable == HiscoresMedium)
    SelectTable(HiscoresHard);
  else if (FTable == HiscoresHard)
    SelectTable(HiscoresEasy);
  repaint(0, TableTop, width(), height() - TableTop);
}

void TFormHiscores::FormClick() { close(); }

bool TFormHiscores::OnControl(const QPoint& pos) const {
  return LLevel->geometry().contains(pos) || Shape1->geometry().contains(pos);
}

// A click is a press and a release of the left button, both on the window
// outside its caption and line.
void TFormHiscores::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton && !OnControl(event->position().toPoint());
}

void TFormHiscores::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(pos) &&
                     !OnControl(pos);
  FPressed = false;
  if (click) FormClick();
}

// Keys that produce a character close the window (Enter, Space, Esc,
// Backspace, letters); cursor keys, function keys and Shift alone do not.
void TFormHiscores::keyPressEvent(QKeyEvent* event) {
  if (!event->text().isEmpty()) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Made translucent as it is first shown: on X11, whether a compositor blends
// it takes two round trips to the X server, which the window is built too
// early to pay for (before the main window's first frame), and a compositor
// started since is then used too.
void TFormHiscores::setVisible(bool visible) {
  if (visible && !FTranslucent) {
    FTranslucent = true;
    MakeTranslucent(this);
  }
  QDialog::setVisible(visible);
}

// Centred over the main window the first time; later showings keep the place.
void TFormHiscores::showEvent(QShowEvent* event) {
  if (!FPlaced) {
    FPlaced = true;
    CenterOver(this, parentWidget() ? parentWidget()->window() : nullptr);
  }
  QDialog::showEvent(event);
}

bool TFormHiscores::AskName(std::string& name) {
  QInputDialog prompt;  // no parent: centred on the screen
  CenterOnScreenWhenShown(&prompt, KeepTopRight);
  prompt.setWindowTitle(QStringLiteral("Congratulations"));
  prompt.setLabelText(QStringLiteral("Enter your name:"));
  prompt.setInputMode(QInputDialog::TextInput);
  if (auto* edit = prompt.findChild<QLineEdit*>()) edit->setMaxLength(MaxPlayerNameLength);
  prompt.setTextValue(QString::fromStdString(name));
  if (prompt.exec() != QDialog::Accepted) return false;
  name = prompt.textValue().toStdString();
  FEntryAccepted = true;
  return true;
}

// After an accepted name the entry has just put the new row into its table:
// the store is saved whole at once, so that the score outlives a run that
// ends abnormally, before the window shows it.
void TFormHiscores::ShowHiscores() {
  if (std::exchange(FEntryAccepted, false) && DM) DM->SaveAll();
  exec();
}
