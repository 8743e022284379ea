#pragma once
// TColorBox: a drop-down list of colours, each entry a swatch and a name:
// "Custom..." (which opens the colour chooser), the 16 standard colours, 4
// extended ones and the desktop's system colours. Every TColor set into the
// box comes back out of it unchanged: a colour not in the list goes into the
// "Custom..." entry, which is then selected.

#include "core/Types.h"

#include <QComboBox>
#include <QIcon>
#include <QRgb>
#include <QSize>

#include <utility>
#include <vector>

class TColorBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int CustomIndex = 0;
  static constexpr int ItemHeight = 16;

  explicit TColorBox(QWidget* parent = nullptr);

  TColor Selected() const;
  void SetSelected(TColor color);

  TColor ColorAt(int index) const;
  int IndexOf(TColor color) const;  // among the listed colours, not "Custom..."; -1 if none

  // The swatch of an entry: the colour as drawn now, in a dark frame.
  static QPixmap Swatch(TColor color, const QSize& size, qreal devicePixelRatio);
  static constexpr QSize SwatchSize{20, 11};
  // The swatch as an icon, the same one for as long as the colour is drawn alike.
  QIcon SwatchIcon(TColor color, qreal devicePixelRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AddColor(const QString& name, TColor color);
  void ItemActivated(int index);
  void PickCustomColor();

  // The entry whose colour is the box's value, restored when the colour
  // chooser is cancelled.
  int FCommittedIndex = -1;

  struct TSwatchKey {
    QRgb Rgba;
    qreal Ratio;
    bool operator==(const TSwatchKey&) const = default;
  };
  static constexpr std::size_t MaxSwatches = 128;  // the list's 51 and a few custom ones
  mutable std::vector<std::pair<TSwatchKey, QIcon>> FSwatches;
};
