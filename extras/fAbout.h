#pragma once
// TFormAbout: the about box, a free-standing rounded panel with the maker's
// name and emblem, the product, its version, the credit line, links to the
// maker's web site and mail, and a dedication. Any click closes it.

#include "core/Types.h"

#include "desktop/Translucency.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

class QLabel;
class TKvLabel;

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 403;
  static constexpr int ClientHeight = 288;

  // blended: drawn with real alpha for a compositor (see MakeTranslucent).
  explicit TFormAbout(QWidget* parent = nullptr, bool blended = CompositorBlends());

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

  // The rounded panel as it is drawn: sky blue inside a navy outline 10
  // pixels wide on every side, hard-edged, transparent around its corners.
  // The window shows exactly its non-transparent pixels. Drawn at the
  // device pixel ratio given, in that many pixels to each of the box's.
  static QImage PanelImage(qreal devicePixelRatio = 1);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Items at their top; the constructor centres them once they are made.
  QLabel* AddPicture(const QString& resourcePath, int top);
  QLabel* AddLabel(const QString& text, int pixelSize, bool bold, TColor color, int top);
  TKvLabel* AddKvLabel(const QString& text, int pixelSize, int top);

  bool OnPanel(const QPoint& at);

  QImage FPanel;  // at the window's device pixel ratio
  bool FRealAlpha = false;  // the corners are left transparent, not keyed out

  QObject* FPressedOn = nullptr;  // the picture or label the primary button went down on
  bool FPanelPressed = false;  // a button went down on the panel itself
};

// A picture from the resources with every pixel of its bottom-left pixel's
// colour made transparent.
QPixmap TransparentPicture(const QString& resourcePath);

// Shows the about box modally over the main window and releases it when it closes.
void ShowAbout();
