#pragma once
// TFormAbout: the about box, a free-standing rounded panel with the maker's
// name and emblem, the product, its version, the credit line, links to the
// maker's web site and mail, and a dedication. Any click closes it.

#include "core/Types.h"

#include <QDialog>
#include <QPainterPath>
#include <QPixmap>

class QLabel;
class TKvLabel;

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 403;
  static constexpr int ClientHeight = 288;

  explicit TFormAbout(QWidget* parent = nullptr);

  // Contents, back to front.
  QLabel* Image2 = nullptr;  // the maker's name
  TKvLabel* KvLabel1 = nullptr;  // the product name
  QLabel* Image1 = nullptr;  // the maker's emblem
  QLabel* Label9 = nullptr;  // the version
  QLabel* Label10 = nullptr;  // the credit line
  TKvLabel* KvLabel2 = nullptr;  // the web site
  TKvLabel* KvLabel3 = nullptr;  // the mail address
  QLabel* Label1 = nullptr;  // the dedication

  void FormClick();  // closes the box
  void Shape1MouseUp();  // closes the box

  // The panel's outline (the middle of its 10-pixel pen) and the part of the
  // window that shows: the panel with its outline, all else is cut away.
  static QPainterPath PanelPath();
  static QPainterPath VisiblePath();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddPicture(const QString& resourcePath, int left, int top);
  QLabel* AddLabel(const QString& text, int pixelSize, bool bold, TColor color, int left, int top);
  TKvLabel* AddKvLabel(const QString& text, int pixelSize, int left, int top);

  QObject* FPressedOn = nullptr;  // the picture or label the primary button went down on
  bool FPanelPressed = false;  // a button went down on the panel itself
};

// A picture from the resources with every pixel of its bottom-left pixel's
// colour made transparent.
QPixmap TransparentPicture(const QString& resourcePath);

// Shows the about box modally over the main window and releases it when it closes.
void ShowAbout();
