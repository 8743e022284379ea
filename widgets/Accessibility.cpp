#include "widgets/Accessibility.h"

#include "widgets/KvControls.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"
#include "widgets/UpDown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// "&x" marks x as the accelerator and "&&" is one "&".
QString WithoutAccelMarks(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

// A caption: its accessible name, when it has none of its own, is its text
// as read, without the accelerator marks.
class TKvLabelAccessible : public QAccessibleWidget {
 public:
  explicit TKvLabelAccessible(TKvLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

  TKvLabel* Label() const { return static_cast<TKvLabel*>(object()); }

  // A link where it opens an address, a button where it tracks the pointer,
  // a label otherwise (which still takes a click). Looked at each time: a
  // caption may be set up after it is made.
  QAccessible::Role role() const override {
    if (!Label()->URL().isEmpty()) return QAccessible::Link;
    return Label()->HotTrack() ? QAccessible::Button : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
      const QString caption = Label()->Caption();
      return Label()->ShowAccelChar() ? WithoutAccelMarks(caption) : caption;
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Label()->isEnabled()) names.prepend(pressAction());
    return names;
  }

  // Later, from the event loop: the click may open a modal window, which
  // must not hold up the tool's call until it closes.
  void doAction(const QString& actionName) override {
    if (actionName != pressAction()) {
      QAccessibleWidget::doAction(actionName);
      return;
    }
    if (!Label()->isEnabled()) return;
    TKvLabel* label = Label();
    QMetaObject::invokeMethod(label, [label] { label->Press(); }, Qt::QueuedConnection);
  }
};

// The spin buttons: their value is the position, and they go by the name of
// the edit box they serve.
class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TUpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

  TUpDown* UpDown() const { return static_cast<TUpDown*>(object()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && UpDown()->accessibleName().isEmpty() && UpDown()->Associate())
      if (QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(UpDown()->Associate()))
        return edit->text(QAccessible::Name);
    if (t == QAccessible::Value) return QString::number(UpDown()->Position());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return UpDown()->Position(); }
  void setCurrentValue(const QVariant& value) override { UpDown()->SetPosition(value.toInt()); }
  QVariant maximumValue() const override { return UpDown()->Max(); }
  QVariant minimumValue() const override { return UpDown()->Min(); }
  QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("TKvLabel"))
    return new TKvLabelAccessible(static_cast<TKvLabel*>(object));
  if (className == QLatin1String("TUpDown")) return new TUpDownAccessible(static_cast<TUpDown*>(object));
  if (className == QLatin1String("TPanel"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
  if (className == QLatin1String("TShape"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(ControlAccessible);
    return true;
  }();
  (void)installed;
}
