/*
 * Fills a combo box with named colours, each entry carrying its TColor in Qt::UserRole. The
 * program sets a colour through SetSelected, which looks for a listed entry and falls back to
 * "Custom..."; a choice by the user arrives through the signals connected in the constructor and
 * may open the colour dialog. FCommittedIndex holds the entry to go back to if that dialog is
 * cancelled. The open list's delegate and paintEvent both take their swatches from SwatchIcon, and
 * so share its store.
 */
#include "widgets/ColorBox.h"

#include "paint/Colors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <array>

namespace {

struct TNamedColor {
  const char* Name;
  TColor Color;
};

// The order here is the order in the list: after "Custom..." at 0, "Black" is entry 1 and "Medium
// Gray" entry 20, and the system colours take 21 to 50.
constexpr std::array<TNamedColor, 20> PlainColors{{
    {QT_TRANSLATE_NOOP("TColorBox", "Black"), clBlack},
    {QT_TRANSLATE_NOOP("TColorBox", "Maroon"), clMaroon},
    {QT_TRANSLATE_NOOP("TColorBox", "Green"), clGreen},
    {QT_TRANSLATE_NOOP("TColorBox", "Olive"), clOlive},
    {QT_TRANSLATE_NOOP("TColorBox", "Navy"), clNavy},
    {QT_TRANSLATE_NOOP("TColorBox", "Purple"), clPurple},
    {QT_TRANSLATE_NOOP("TColorBox", "Teal"), clTeal},
    {QT_TRANSLATE_NOOP("TColorBox", "Gray"), clGray},
    {QT_TRANSLATE_NOOP("TColorBox", "Silver"), clSilver},
    {QT_TRANSLATE_NOOP("TColorBox", "Red"), clRed},
    {QT_TRANSLATE_NOOP("TColorBox", "Lime"), clLime},
    {QT_TRANSLATE_NOOP("TColorBox", "Yellow"), clYellow},
    {QT_TRANSLATE_NOOP("TColorBox", "Blue"), clBlue},
    {QT_TRANSLATE_NOOP("TColorBox", "Fuchsia"), clFuchsia},
    {QT_TRANSLATE_NOOP("TColorBox", "Aqua"), clAqua},
    {QT_TRANSLATE_NOOP("TColorBox", "White"), clWhite},
    {QT_TRANSLATE_NOOP("TColorBox", "Money Green"), clMoneyGreen},
    {QT_TRANSLATE_NOOP("TColorBox", "Sky Blue"), clSkyBlue},
    {QT_TRANSLATE_NOOP("TColorBox", "Cream"), clCream},
    {QT_TRANSLATE_NOOP("TColorBox", "Medium Gray"), clMedGray},
}};

// The desktop's colours by their index; 25 has none.
constexpr std::array<TNamedColor, 30> SystemColors{{
    {QT_TRANSLATE_NOOP("TColorBox", "Scroll Bar"), SystemColor(0)},
    {QT_TRANSLATE_NOOP("TColorBox", "Background"), SystemColor(1)},
    {QT_TRANSLATE_NOOP("TColorBox", "Active Caption"), SystemColor(2)},
    {QT_TRANSLATE_NOOP("TColorBox", "Inactive Caption"), SystemColor(3)},
    {QT_TRANSLATE_NOOP("TColorBox", "Menu"), SystemColor(4)},
    {QT_TRANSLATE_NOOP("TColorBox", "Window"), SystemColor(5)},
    {QT_TRANSLATE_NOOP("TColorBox", "Window Frame"), SystemColor(6)},
    {QT_TRANSLATE_NOOP("TColorBox", "Menu Text"), SystemColor(7)},
    {QT_TRANSLATE_NOOP("TColorBox", "Window Text"), SystemColor(8)},
    {QT_TRANSLATE_NOOP("TColorBox", "Caption Text"), SystemColor(9)},
    {QT_TRANSLATE_NOOP("TColorBox", "Active Border"), SystemColor(10)},
    {QT_TRANSLATE_NOOP("TColorBox", "Inactive Border"), SystemColor(11)},
    {QT_TRANSLATE_NOOP("TColorBox", "Application Workspace"), SystemColor(12)},
    {QT_TRANSLATE_NOOP("TColorBox", "Highlight"), SystemColor(13)},
    {QT_TRANSLATE_NOOP("TColorBox", "Highlight Text"), SystemColor(14)},
    {QT_TRANSLATE_NOOP("TColorBox", "Button Face"), SystemColor(15)},
    {QT_TRANSLATE_NOOP("TColorBox", "Button Shadow"), SystemColor(16)},
    {QT_TRANSLATE_NOOP("TColorBox", "Gray Text"), SystemColor(17)},
    {QT_TRANSLATE_NOOP("TColorBox", "Button Text"), SystemColor(18)},
    {QT_TRANSLATE_NOOP("TColorBox", "Inactive Caption Text"), SystemColor(19)},
    {QT_TRANSLATE_NOOP("TColorBox", "Button Highlight"), SystemColor(20)},
    {QT_TRANSLATE_NOOP("TColorBox", "3D Dark Shadow"), SystemColor(21)},
    {QT_TRANSLATE_NOOP("TColorBox", "3D Light"), SystemColor(22)},
    {QT_TRANSLATE_NOOP("TColorBox", "Info Text"), SystemColor(23)},
    {QT_TRANSLATE_NOOP("TColorBox", "Info Background"), SystemColor(24)},
    {QT_TRANSLATE_NOOP("TColorBox", "Hot Light"), SystemColor(26)},
    {QT_TRANSLATE_NOOP("TColorBox", "Gradient Active Caption"), SystemColor(27)},
    {QT_TRANSLATE_NOOP("TColorBox", "Gradient Inactive Caption"), SystemColor(28)},
    {QT_TRANSLATE_NOOP("TColorBox", "Menu Highlight"), SystemColor(29)},
    {QT_TRANSLATE_NOOP("TColorBox", "Menu Bar"), SystemColor(30)},
}};

// Entries of the open list: 16 pixels high, with the swatch drawn from the
// colour as it is at that moment (system colours follow the palette).
class TColorItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base class calls initStyleOption while measuring, so the width already has room for the
  // swatch.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TColorBox::ItemHeight};
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const TColor color = index.data(Qt::UserRole).toInt();
    const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
    // The cast needs the delegate's parent to be a TColorBox, as the constructor makes it.
    option->icon = static_cast<const TColorBox*>(parent())->SwatchIcon(color, ratio);
    option->decorationSize = TColorBox::SwatchSize;
    // The entries store no icon of their own, so the flag is set by hand for the style to draw the
    // swatch.
    option->features |= QStyleOptionViewItem::HasDecoration;
  }
};

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  // setItemDelegate takes no ownership; as the delegate's parent, the box deletes it.
  setItemDelegate(new TColorItemDelegate(this));
  setIconSize(SwatchSize);
  AddColor(tr("Custom..."), clBlack);
  for (const TNamedColor& named : PlainColors) AddColor(tr(named.Name), named.Color);
  for (const TNamedColor& named : SystemColors) AddColor(tr(named.Name), named.Color);
  SetSelected(clBlack);

  // Picking "Custom..." changes the index before activated opens the dialog, so that change is
  // passed over to keep the entry to return to: coming from "Red", FCommittedIndex stays 10 until
  // a colour is accepted.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index != CustomIndex) FCommittedIndex = index;
  });
  // activated comes only from the user, so SetSelected opens no dialog. It also comes when the
  // chosen entry is already current, so a custom colour can be changed again.
  connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

void TColorBox::AddColor(const QString& name, TColor color) { addItem(name, QVariant(color)); }

TColor TColorBox::ColorAt(int index) const { return itemData(index, Qt::UserRole).toInt(); }

TColor TColorBox::Selected() const {
  return currentIndex() < 0 ? clBlack : ColorAt(currentIndex());
}

// Compares the stored values, not the colours as drawn. "Custom..." is skipped because it may hold
// a listed colour: it starts out black, and would be found before "Black".
int TColorBox::IndexOf(TColor color) const {
  for (int i = CustomIndex + 1; i < count(); ++i)
    if (ColorAt(i) == color) return i;
  return -1;
}

void TColorBox::SetSelected(TColor color) {
  int index = IndexOf(color);
  if (index < 0) {
    index = CustomIndex;
    // Stored before the index changes, so that a slot on currentIndexChanged already reads the new
    // colour.
    setItemData(CustomIndex, QVariant(color), Qt::UserRole);
  }
  setCurrentIndex(index);
  // Needed here because the connected slot ignores CustomIndex.
  FCommittedIndex = index;
  update();
}

void TColorBox::ItemActivated(int index) {
  if (index == CustomIndex) PickCustomColor();
}

// An accepted colour stays under "Custom..." even when it matches a listed one, unlike in
// SetSelected. Cancelling gives an invalid QColor and leaves the custom colour untouched.
void TColorBox::PickCustomColor() {
  const QColor chosen = QColorDialog::getColor(ToQColor(ColorAt(CustomIndex)), this);
  if (chosen.isValid()) {
    setItemData(CustomIndex, QVariant(FromQColor(chosen)), Qt::UserRole);
    setCurrentIndex(CustomIndex);
    FCommittedIndex = CustomIndex;
  } else {
    setCurrentIndex(FCommittedIndex);
  }
  update();
}

QPixmap TColorBox::Swatch(TColor color, const QSize& size, qreal devicePixelRatio) {
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(ToQColor(color));
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so a swatch of 20
  // by 11 is drawn as 19 by 10 to keep its frame inside the pixmap.
  painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  return pixmap;
}

// The style keeps every icon pixmap it draws in the application's pixmap
// cache under that pixmap's own key, so a new icon at every paint would fill
// the cache with copies that are never drawn again. Each colour as drawn
// keeps one icon instead.
QIcon TColorBox::SwatchIcon(TColor color, qreal devicePixelRatio) const {
  // The key is the colour as it resolves now, so a system colour that changes gets a new icon, and
  // TColors that look the same share one.
  const TSwatchKey key{ToQColor(color).rgba(), devicePixelRatio};
  for (const auto& [known, icon] : FSwatches)
    if (known == key) return icon;
  // A full store is emptied whole; icons still needed are made again when next drawn.
  if (FSwatches.size() >= MaxSwatches) FSwatches.clear();
  const QIcon icon(Swatch(color, SwatchSize, devicePixelRatio));
  FSwatches.push_back({key, icon});
  return icon;
}

void TColorBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The entries carry no icon for QComboBox to show, so the closed box gets its swatch here.
  option.currentIcon = SwatchIcon(Selected(), devicePixelRatioF());
  option.iconSize = SwatchSize;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
