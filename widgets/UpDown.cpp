/*
 * Drives a 16-bit position from the mouse, the keyboard and an attached edit box. Button presses,
 * timer repeats and arrow keys meet in StepBy, which first takes over a usable number from the
 * edit box, then moves and clamps through SetPosition, which writes the text back. The text can
 * therefore run ahead of FPosition until Position or StepBy reads it. The held button is kept in
 * FPressed, which both the painting and the repeat step consult.
 */
#include "widgets/UpDown.h"

#include "widgets/Accessibility.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), FRepeat(new QTimer(this)) {
  InstallControlAccessibility();
  // A tab stop, but a click leaves the focus in the edit box.
  setFocusPolicy(Qt::TabFocus);
  connect(FRepeat, &QTimer::timeout, this, &TUpDown::RepeatStep);
}

void TUpDown::SetRange(std::int16_t min, std::int16_t max) {
  FMin = std::min(min, max);
  FMax = std::max(min, max);
  SetPosition(FPosition);
}

std::int16_t TUpDown::Position() {
  ReadAssociate();
  return FPosition;
}

void TUpDown::SetPosition(std::int32_t position) {
  // Clamped as a 32-bit value, so a large number stops at the end instead of
  // wrapping round to some unrelated 16-bit position.
  FPosition = static_cast<std::int16_t>(std::clamp<std::int32_t>(position, FMin, FMax));
  ShowPosition();
}

void TUpDown::SetAssociate(QLineEdit* edit) {
  if (FAssociate) FAssociate->removeEventFilter(this);
  FAssociate = edit;
  if (FAssociate) FAssociate->installEventFilter(this);
  ShowPosition();
}

void TUpDown::StepBy(std::int32_t delta) {
  // Reading first makes the step start from what was typed: with 42 in the box, a step up gives
  // 43. The sum is taken in 32 bits, so 32767 + 1 reaches the clamp as 32768 and does not wrap.
  ReadAssociate();
  SetPosition(std::int32_t{FPosition} + delta);
}

void TUpDown::ReadAssociate() {
  if (!FAssociate) return;
  bool ok = false;
  const int typed = FAssociate->text().toInt(&ok, 10);
  // Empty, non-numeric or out-of-range text leaves the last position standing: with the range 0 to
  // 100 and position 7, a typed 250 is ignored and a step up shows 8.
  if (ok && typed >= FMin && typed <= FMax) FPosition = static_cast<std::int16_t>(typed);
}

void TUpDown::ShowPosition() {
  if (FAssociate) FAssociate->setText(QString::number(FPosition));
}

QRect TUpDown::ButtonRect(TButton button) const {
  // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below.
  const int half = height() / 2;
  return button == TButton::Up ? QRect(0, 0, width(), half)
                               : QRect(0, half, width(), height() - half);
}

void TUpDown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const TButton button : {TButton::Up, TButton::Down}) {
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.rect = ButtonRect(button);
    panel.state |= FPressed == button ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = panel.rect.adjusted(1, 1, -1, -1);
    style()->drawPrimitive(button == TButton::Up ? QStyle::PE_IndicatorArrowUp
                                                 : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  FPressed = ButtonRect(TButton::Up).contains(event->position().toPoint()) ? TButton::Up
                                                                          : TButton::Down;
  // The order matters: RepeatStep makes the first step at once but also sets the timer to the
  // repeat rate, so start must follow it to put the initial delay in place. The first timeout then
  // switches to the rate.
  RepeatStep();
  FRepeat->start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
  update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  FRepeat->stop();
  FPressed = TButton::None;
  update();
}

void TUpDown::RepeatStep() {
  if (FPressed == TButton::None) return;
  StepBy(FPressed == TButton::Up ? 1 : -1);
  FRepeat->setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: StepBy(1); break;
    case Qt::Key_Down: StepBy(-1); break;
    default: QWidget::keyPressEvent(event);
  }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the edit box sends events while it is being destroyed,
  // when it must no longer be looked at as an edit box.
  if (event->type() == QEvent::KeyPress && watched == FAssociate) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      StepBy(key == Qt::Key_Up ? 1 : -1);
      // Consumed here, so the edit box does not handle the arrow key as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
