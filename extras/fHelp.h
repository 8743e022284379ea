#pragma once
// TFormHelp: the help window, a read-only view of the help document that the
// program carries in its resources. A new window is made for every showing.

#include <QDialog>
#include <QString>

class QPushButton;
class QTextBrowser;

class TFormHelp : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 601;
  static constexpr int ClientHeight = 537;
  static constexpr int TabStop = 48;  // half an inch at 96 dpi

  explicit TFormHelp(QWidget* parent = nullptr);

  QTextBrowser* E = nullptr;
  QPushButton* BClose = nullptr;

  // Shortens the window to at most height (a screen smaller than the
  // window): the page gets shorter, the button stays across the bottom.
  void FitHeight(int height);

  // Puts the document (HTML) into E, from its top.
  void LoadDocument(const QString& html);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The viewer draws no focus frame of its own: the window draws one
  // around it while it has the keyboard's focus.
  QRect ViewerFrame() const;
};

// Where the help document lives among the program's resources.
inline constexpr const char* HelpResourcePath = ":/help/help.html";

// Shows the help document modally over the main window, and releases the
// window when it closes.
void ShowHelp();

// ShowHelp with the document taken from resourcePath. When it is missing the
// general error report says so and no window opens.
void ShowHelpFrom(const QString& resourcePath);
