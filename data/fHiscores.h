#pragma once
// TFormHiscores: the borderless, translucent high-score window. It shows one
// of the three tables as ten rows of rank, name and score, the row numbered
// FHiscoreIndex of the game in lime. Its caption steps through the tables;
// any other click or a character key closes it. It is also the high-score
// entry's host: it holds the current table and asks for the player's name.

#include "core/Game.h"
#include "core/Hiscores.h"

#include <QDialog>

#include <functional>

class QPainter;
class TKvLabel;

class TFormHiscores : public QDialog, public THiscoreEntryHost {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 434;
  static constexpr int ClientHeight = 320;
  static constexpr int TableTop = 50;
  static constexpr int RowHeight = 24;
  static constexpr int RankRight = 50;
  static constexpr int NameLeft = 90;
  static constexpr int ScoreRight = 400;

  // The game whose FHiscoreIndex is highlighted; it outlives the window.
  explicit TFormHiscores(TGame& game, QWidget* parent = nullptr);

  // Saves the store once an accepted entry is in its table (handed over by
  // the program's start-up).
  std::function<void()> SaveEntry;

  // Components.
  TKvLabel* LLevel = nullptr;
  QWidget* Shape1 = nullptr;  // the one-pixel line under the caption

  // Event handlers.
  void FormCreate();
  void PaintTable(QPainter& canvas);
  void LLevelClick();
  void FormClick();

  // The high-score entry's host operations.
  void SelectTable(THiscoreTable* table) override;
  THiscoreTable* CurrentTable() override { return FTable; }
  bool AskName(std::string& name) override;
  void ShowHiscores() override;

  void setVisible(bool visible) override;

  // The rows as painted, for assistive tools.
  static constexpr int Rows = HiscoreRows;
  int RowCount() const;
  QString RowText(int row) const;  // "1. Name 1234"
  QRect RowRect(int row) const;
  QRect TableRect() const;
  int HighlightedRow() const { return FGame.FHiscoreIndex; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool OnControl(const QPoint& pos) const;

  TGame& FGame;
  THiscoreTable* FTable = nullptr;
  bool FTranslucent = false;  // the first showing made the window translucent
  bool FPlaced = false;       // the first showing centred the window
  bool FPressed = false;      // the left button went down on the window itself
  bool FEntryAccepted = false;  // a name was accepted: the entry inserts its row next
};

extern TFormHiscores* FormHiscores;
