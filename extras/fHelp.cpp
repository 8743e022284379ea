#include "extras/fHelp.h"

#include "desktop/ErrorReport.h"
#include "desktop/Placement.h"
#include "desktop/Resources.h"
#include "desktop/Translucency.h"
#include "paint/Colors.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {

std::optional<QString> ReadDocument(const QString& resourcePath) {
  QFile stream(resourcePath);
  if (!stream.open(QIODevice::ReadOnly)) return std::nullopt;
  // Whitespace after the last paragraph would otherwise end up inside it.
  return QString::fromUtf8(stream.readAll()).trimmed();
}

// A paragraph whose first line hangs left of the others (the bulleted list)
// gets a tab stop where the other lines begin, so the text after the bullet's
// tab lines up with them. HTML has no way to say this.
void SetHangingIndentTabs(QTextDocument* document) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (format.textIndent() >= 0) continue;
    format.setTabPositions({QTextOption::Tab(-format.textIndent(), QTextOption::LeftTab)});
    QTextCursor(block).setBlockFormat(format);
  }
}

}  // namespace

TFormHelp::TFormHelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("FormHelp");
  setWindowTitle(tr("Help"));
  setFixedSize(ClientWidth, ClientHeight);
  MakeTranslucent(this);
  QFont windowFont("Liberation Sans");
  windowFont.setPixelSize(11);
  setFont(windowFont);

  E = new QTextBrowser(this);
  E->setObjectName("E");
  E->setGeometry(8, 8, 585, 497);
  E->setReadOnly(true);
  E->setOpenLinks(false);
  E->setLineWrapMode(QTextEdit::WidgetWidth);
  E->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  E->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  E->setTabStopDistance(TabStop);
  // The style keeps what it draws of scroll bars and buttons in the
  // application's pixmap cache, under a key of the palette they are drawn
  // with, and never lets go of such keys. A palette set on the window or the
  // viewer would be a new one for every help window, so those controls keep
  // the application's and only the page and the window's face are coloured.
  QPalette page = E->viewport()->palette();
  page.setColor(QPalette::Base, ToQColor(clWindow));
  E->viewport()->setPalette(page);
  E->installEventFilter(this);

  BClose = new QPushButton(tr("Enough..."), this);
  BClose->setObjectName("BClose");
  BClose->setGeometry(-8, 513, 610, 25);
  // The window has no default button: the button's outline shows only
  // where the keyboard's focus is.
  BClose->setAutoDefault(false);
  connect(BClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormHelp::FitHeight(int height) {
  if (height <= 0 || height >= ClientHeight) return;
  const int shorter = ClientHeight - height;
  setFixedHeight(height);
  // The page and the button keep their distance to the bottom edge.
  E->resize(E->width(), E->height() - shorter);
  BClose->move(BClose->x(), BClose->y() - shorter);
}

void TFormHelp::LoadDocument(const QString& html) {
  E->setHtml(html);
  SetHangingIndentTabs(E->document());
  E->moveCursor(QTextCursor::Start);
}

QRect TFormHelp::ViewerFrame() const { return E->geometry().adjusted(-1, -1, 1, 1); }

void TFormHelp::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(clBtnFace));
  // As the style draws focus: only once the keyboard has moved it.
  if (E->hasFocus() && testAttribute(Qt::WA_KeyboardFocusChange)) {
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(ViewerFrame().adjusted(0, 0, -1, -1));
  }
}

bool TFormHelp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == E && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    update(ViewerFrame());
  return QDialog::eventFilter(watched, event);
}

void TFormHelp::keyPressEvent(QKeyEvent* event) {
  // No cancel button and no default button: Escape does nothing, and Enter
  // presses BClose only when it has the focus.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (BClose->hasFocus()) BClose->click();
      [[fallthrough]];
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void ShowHelp() { ShowHelpFrom(HelpResourcePath); }

void ShowHelpFrom(const QString& resourcePath) {
  InitResources();
  QWidget* mainWindow = MainWindow();
  const std::optional<QString> document = ReadDocument(resourcePath);
  if (!document) {
    ReportError(TFormHelp::tr("Resource HELP not found"));
    return;
  }
  TFormHelp form(mainWindow);
  form.LoadDocument(*document);
  // On a screen too small for it, the heading stays on the screen and the
  // window is shortened to keep "Enough..." in sight too.
  form.FitHeight(AvailableArea(mainWindow).height());
  CenterOver(&form, mainWindow);
  form.exec();
}

#include "moc_fHelp.cpp"
