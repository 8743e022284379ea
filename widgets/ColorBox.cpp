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

constexpr std::array<TNamedColor, 20> PlainColors{{
    {"Black", clBlack},   {"Maroon", clMaroon}, {"Green", clGreen},         {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple}, {"Teal", clTeal},           {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},       {"Lime", clLime},           {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},         {"White", clWhite},
    {"Money Green", clMoneyGreen}, {"Sky Blue", clSkyBlue}, {"Cream", clCream},
    {"Medium Gray", clMedGray},
}};

// The desktop's colours by their index; 25 has none.
constexpr std::array<TNamedColor, 30> SystemColors{{
    {"Scroll Bar", SystemColor(0)},
    {"Background", SystemColor(1)},
    {"Active Caption", SystemColor(2)},
    {"Inactive Caption", SystemColor(3)},
    {"Menu", SystemColor(4)},
    {"Window", SystemColor(5)},
    {"Window Frame", SystemColor(6)},
    {"Menu Text", SystemColor(7)},
    {"Window Text", SystemColor(8)},
    {"Caption Text", SystemColor(9)},
    {"Active Border", SystemColor(10)},
    {"Inactive Border", SystemColor(11)},
    {"Application Workspace", SystemColor(12)},
    {"Highlight", SystemColor(13)},
    {"Highlight Text", SystemColor(14)},
    {"Button Face", SystemColor(15)},
    {"Button Shadow", SystemColor(16)},
    {"Gray Text", SystemColor(17)},
    {"Button Text", SystemColor(18)},
    {"Inactive Caption Text", SystemColor(19)},
    {"Button Highlight", SystemColor(20)},
    {"3D Dark Shadow", SystemColor(21)},
    {"3D Light", SystemColor(22)},
    {"Info Text", SystemColor(23)},
    {"Info Background", SystemColor(24)},
    {"Hot Light", SystemColor(26)},
    {"Gradient Active Caption", SystemColor(27)},
    {"Gradient Inactive Caption", SystemColor(28)},
    {"Menu Highlight", SystemColor(29)},
    {"Menu Bar", SystemColor(30)},
}};

// Entries of the open list: 16 pixels high, with the swatch drawn from the
// colour as it is at that moment (system colours follow the palette).
class TColorItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TColorBox::ItemHeight};
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const TColor color = index.data(Qt::UserRole).toInt();
    const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
    option->icon = static_cast<const TColorBox*>(parent())->SwatchIcon(color, ratio);
    option->decorationSize = TColorBox::SwatchSize;
    option->features |= QStyleOptionViewItem::HasDecoration;
  }
};

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new TColorItemDelegate(this));
  setIconSize(SwatchSize);
  AddColor(QStringLiteral("Custom..."), clBlack);
  for (const TNamedColor& named : PlainColors) AddColor(QString::fromLatin1(named.Name), named.Color);
  for (const TNamedColor& named : SystemColors) AddColor(QString::fromLatin1(named.Name), named.Color);
  SetSelected(clBlack);

  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index != CustomIndex) FCommittedIndex = index;
  });
  connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

void TColorBox::AddColor(const QString& name, TColor color) { addItem(name, QVariant(color)); }

TColor TColorBox::ColorAt(int index) const { return itemData(index, Qt::UserRole).toInt(); }

TColor TColorBox::Selected() const {
  return currentIndex() < 0 ? clBlack : ColorAt(currentIndex());
}

int TColorBox::IndexOf(TColor color) const {
  for (int i = CustomIndex + 1; i < count(); ++i)
    if (ColorAt(i) == color) return i;
  return -1;
}

void TColorBox::SetSelected(TColor color) {
  int index = IndexOf(color);
  if (index < 0) {
    index = CustomIndex;
    setItemData(CustomIndex, QVariant(color), Qt::UserRole);
  }
  setCurrentIndex(index);
  FCommittedIndex = index;
  update();
}

void TColorBox::ItemActivated(int index) {
  if (index == CustomIndex) PickCustomColor();
}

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
  painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  return pixmap;
}

// The style keeps every icon pixmap it draws in the application's pixmap
// cache under that pixmap's own key, so a new icon at every paint would fill
// the cache with copies that are never drawn again. Each colour as drawn
// keeps one icon instead.
QIcon TColorBox::SwatchIcon(TColor color, qreal devicePixelRatio) const {
  const TSwatchKey key{ToQColor(color).rgba(), devicePixelRatio};
  for (const auto& [known, icon] : FSwatches)
    if (known == key) return icon;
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
  option.currentIcon = SwatchIcon(Selected(), devicePixelRatioF());
  option.iconSize = SwatchSize;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
