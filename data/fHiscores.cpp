#include "data/fHiscores.h"

#include "data/HiscoresAccessible.h"
#include "desktop/Placement.h"
#include "desktop/Translucency.h"
#include "widgets/KvControls.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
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
  InstallHiscoresAccessibility();
  setWindowTitle(tr("Hiscores"));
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
  LLevel->SetCaption(tr("Easy Hiscores"));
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
    LLevel->SetCaption(tr("Easy Hiscores"));
  else if (table == HiscoresMedium)
    LLevel->SetCaption(tr("Medium Hiscores"));
  else
    LLevel->SetCaption(tr("Hard Hiscores"));
  AnnounceHiscoreRows(this);
}

int TFormHiscores::RowCount() const { return FTable ? static_cast<int>(FTable->size()) : 0; }

QString TFormHiscores::RowText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  const THiscoreEntry& entry = (*FTable)[static_cast<std::size_t>(row)];
  return tr("%1. %2 %3").arg(row + 1).arg(QString::fromStdString(entry.Name)).arg(entry.Score);
}

QRect TFormHiscores::RowRect(int row) const { return {0, TableTop + RowHeight * row, width(), RowHeight}; }

QRect TFormHiscores::TableRect() const { return {0, TableTop, width(), RowHeight * RowCount()}; }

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
    // The name of an empty place, in the player's language.
    TextOut(canvas, NameLeft, y, entry.Name == DefaultHiscoreName ? tr("Player") : QString::fromStdString(entry.Name));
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

namespace {

// A desktop's own prompt: fixed in size, as wide as a name of some forty
// characters and at least as wide as its title beside the title bar's icon
// and buttons, so that the window manager neither cuts the title nor offers
// to resize or maximise the box.
void FixPromptSize(QInputDialog& prompt) {
  QFont titleFont = prompt.font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const int titleBar = title.horizontalAdvance(prompt.windowTitle()) + 8 * title.height();
  if (auto* edit = prompt.findChild<QLineEdit*>())
    edit->setMinimumWidth(std::max(QFontMetrics(edit->font()).horizontalAdvance(u'x') * 40, titleBar));
  prompt.adjustSize();  // the dialog lays itself out for its size hint
  if (QLayout* layout = prompt.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
  prompt.setFixedSize(prompt.sizeHint());
}

}  // namespace

bool TFormHiscores::AskName(std::string& name) {
  // A child of the main window, which keeps it above; centred on the screen.
  QInputDialog prompt(parentWidget() ? parentWidget()->window() : nullptr);
  CenterOnScreenWhenShown(&prompt, KeepTopRight);
  prompt.setWindowTitle(tr("Congratulations"));
  prompt.setLabelText(tr("Enter your name:"));
  prompt.setInputMode(QInputDialog::TextInput);
  if (auto* edit = prompt.findChild<QLineEdit*>()) edit->setMaxLength(MaxPlayerNameLength);
  prompt.setTextValue(name == DefaultPlayerName ? tr("Yet another Hero") : QString::fromStdString(name));
  FixPromptSize(prompt);
  if (prompt.exec() != QDialog::Accepted) return false;
  name = prompt.textValue().toStdString();
  FEntryAccepted = true;
  return true;
}

// After an accepted name the entry has just put the new row into its table:
// the store is saved whole at once, so that the score outlives a run that
// ends abnormally, before the window shows it.
void TFormHiscores::ShowHiscores() {
  if (std::exchange(FEntryAccepted, false) && SaveEntry) SaveEntry();
  exec();
}
