// A player who moves through a dialog with Tab sees where the keyboard
// focus is: every control that takes it looks different while it has it.
#include "data/fSettings.h"
#include "extras/fHelp.h"
#include "ui/fMain.h"
#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TBuiltSettings : TFormSettings {
  explicit TBuiltSettings(TFormMain& main) : TFormSettings(main) { BuildControls(); }
};

bool IsControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QTextBrowser*>(widget) || dynamic_cast<const TUpDown*>(widget);
}

QString NameOf(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
}

// The control on screen and the pixels just around it, where a frame of the
// window's own may show its focus.
QImage Around(QWidget& window, const QWidget* control) {
  const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
  return window.grab(place.adjusted(-2, -2, 2, 2)).toImage();
}

// Tab through the window: each control Tab reaches must look different
// once it has the focus from how it looked just before.
void ExpectEveryControlShowsItsFocus(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>())
    if (IsControl(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window))
      controls.append(widget);
  ASSERT_GE(controls.size(), 2);
  QSet<QWidget*> reached;
  for (qsizetype press = 0; press < 2 * controls.size(); ++press) {
    QHash<QWidget*, QImage> before;
    for (QWidget* control : controls)
      if (!control->hasFocus()) before.insert(control, Around(window, control));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    if (!before.contains(focused)) continue;
    reached.insert(focused);
    EXPECT_NE(Around(window, focused), before.value(focused))
        << NameOf(focused).toStdString() << " shows no focus";
  }
  for (QWidget* control : controls)
    EXPECT_TRUE(reached.contains(control)) << NameOf(control).toStdString() << " is not reached by Tab";
  window.hide();
}

TEST(FocusFrame, EveryControlOfTheSettingsDialogShowsTheKeyboardFocus) {
  TFormMain main;
  TBuiltSettings dialog(main);
  ExpectEveryControlShowsItsFocus(dialog);
}

TEST(FocusFrame, TheHelpWindowsControlsShowTheKeyboardFocus) {
  TFormHelp help;
  ExpectEveryControlShowsItsFocus(help);
}

}  // namespace
