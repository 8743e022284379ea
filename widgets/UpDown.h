#pragma once
// TUpDown: a pair of spin buttons attached to an edit box. The value is the
// position, a signed 16-bit number kept within [Min, Max]; the edit box shows
// it in decimal, and a whole number typed into the edit box within the range
// becomes the position when it is read.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QTimer;

class TUpDown : public QWidget {
  Q_OBJECT

 public:
  explicit TUpDown(QWidget* parent = nullptr);

  std::int16_t Min() const { return FMin; }
  std::int16_t Max() const { return FMax; }
  void SetRange(std::int16_t min, std::int16_t max);  // brings the position into it

  // Takes the associate's text first when it holds a valid position.
  std::int16_t Position();
  // Kept within the range; the associate shows the result.
  void SetPosition(std::int32_t position);

  // The edit box that shows and takes the position. Up and Down in it step the position.
  QLineEdit* Associate() const { return FAssociate; }
  void SetAssociate(QLineEdit* edit);

  // By one, stopping at the ends.
  void StepBy(std::int32_t delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TButton { None, Up, Down };

  void ReadAssociate();
  void ShowPosition();
  void RepeatStep();
  QRect ButtonRect(TButton button) const;

  std::int16_t FMin = 0;
  std::int16_t FMax = 100;
  std::int16_t FPosition = 0;
  QPointer<QLineEdit> FAssociate;
  TButton FPressed = TButton::None;
  QTimer* FRepeat = nullptr;
};
