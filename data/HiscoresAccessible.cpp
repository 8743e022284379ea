/*
 * Builds a tree of accessible interfaces over a window whose table is painted: the window holds
 * its caption label and a list, and the list holds one item a row. Qt calls the factory for the
 * window, and making its interface makes the list and the row items at once; destroying it takes
 * them down the same way. Names, places and the selected row are read from the form at each
 * question, so the form must hold its new rows before AnnounceHiscoreRows is called.
 */
#include "data/HiscoresAccessible.h"

#include "data/fHiscores.h"
#include "widgets/KvControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace {

// What the list and its rows share: no object, no children of their own
// beyond what they say, their place on the window.
class TPaintedAccessible : public QAccessibleInterface {
 public:
  explicit TPaintedAccessible(TFormHiscores* form) : FForm(form) {}

  // The QPointer turns null when the form is destroyed, so an interface that outlives it reports
  // itself invalid, and its texts and rectangles come back empty.
  bool isValid() const override { return !FForm.isNull(); }
  // With no object behind it, the interface is known to Qt only by the id it gets when registered.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FForm ? FForm->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  // A rectangle of the window, on the screen.
  QRect OnScreen(const QRect& r) const {
    return FForm ? QRect(FForm->mapToGlobal(r.topLeft()), r.size()) : QRect();
  }
  QPointer<TFormHiscores> FForm;
};

class THiscoreRowAccessible : public TPaintedAccessible {
 public:
  THiscoreRowAccessible(TFormHiscores* form, QAccessibleInterface* list, int row)
      : TPaintedAccessible(form), FList(list), FRow(row) {}

  QAccessibleInterface* parent() const override { return FList; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && FForm ? FForm->RowText(FRow) : QString();
  }
  QRect rect() const override { return FForm ? OnScreen(FForm->RowRect(FRow)) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.selectable = true;
    state.selected = FForm && FForm->HighlightedRow() == FRow;  // the game's new entry
    return state;
  }

 private:
  QAccessibleInterface* FList;
  int FRow;
};

class THiscoreListAccessible : public TPaintedAccessible {
 public:
  THiscoreListAccessible(TFormHiscores* form, QAccessibleInterface* window)
      : TPaintedAccessible(form), FWindow(window) {
    // The items are made once for all Rows, and childCount shows only as many as the form reports,
    // so RowCount must not exceed Rows. Registering gives each an id and hands it to Qt's cache,
    // so it is freed through deleteAccessibleInterface and not with delete.
    for (int row = 0; row < TFormHiscores::Rows; ++row) {
      auto* item = new THiscoreRowAccessible(form, this, row);
      QAccessible::registerAccessibleInterface(item);
      FRows.push_back(item);
    }
  }
  ~THiscoreListAccessible() override {
    for (QAccessibleInterface* item : FRows) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
  }

  QAccessibleInterface* parent() const override { return FWindow; }
  int childCount() const override { return FForm ? FForm->RowCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? FRows[static_cast<std::size_t>(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (FRows[static_cast<std::size_t>(i)] == child) return i;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && FForm ? FForm->LLevel->Caption() : QString();
  }
  QRect rect() const override { return FForm ? OnScreen(FForm->TableRect()) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::List; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  QAccessibleInterface* FWindow;
  std::vector<QAccessibleInterface*> FRows;
};

// The window: its caption, then the list. The line under the caption is
// only drawn, and left out.
class THiscoresAccessible : public QAccessibleWidget {
 public:
  explicit THiscoresAccessible(TFormHiscores* form) : QAccessibleWidget(form, QAccessible::Dialog) {
    FList = new THiscoreListAccessible(form, this);
    QAccessible::registerAccessibleInterface(FList);
  }
  // Deleting the list runs its destructor, which removes the row items.
  ~THiscoresAccessible() override { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(FList)); }

  // The cast holds because the factory makes this class for a TFormHiscores only.
  TFormHiscores* Form() const { return static_cast<TFormHiscores*>(object()); }
  QAccessibleInterface* List() const { return FList; }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Form()->LLevel);
    return index == 1 ? FList : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The list is compared by pointer, as it has no object; the caption's interface comes from Qt
    // and is recognised by its label.
    if (child == FList) return 1;
    return child && child->object() == Form()->LLevel ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }

 private:
  QAccessibleInterface* FList;
};

QAccessibleInterface* HiscoresAccessible(const QString& className, QObject* object) {
  // The class name stands in for a type check before the cast, so it must follow a renaming of the
  // class. A null result lets Qt look further for an interface.
  if (className == QLatin1String("TFormHiscores") && object && object->isWidgetType())
    return new THiscoresAccessible(static_cast<TFormHiscores*>(object));
  return nullptr;
}

}  // namespace

void InstallHiscoresAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(HiscoresAccessible);
    return true;
  }();
  (void)installed;
}

void AnnounceHiscoreRows(TFormHiscores* form) {
  // Without an active assistive tool there is no one to tell, and the query below could build the
  // whole tree for nothing.
  if (!QAccessible::isActive()) return;
  auto* window = dynamic_cast<THiscoresAccessible*>(QAccessible::queryAccessibleInterface(form));
  if (!window) return;
  QAccessibleInterface* list = window->List();
  // The list is named by the caption, so it is announced along with its rows. The events carry the
  // interface itself, since there is no object to name.
  QAccessibleEvent listChanged(list, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&listChanged);
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleEvent rowChanged(list->child(i), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&rowChanged);
  }
}
