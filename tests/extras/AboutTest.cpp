// The about box: its contents and their places, the cut-away corners, the
// pictures' transparency, and closing by clicks with the links they open.
#include "core/Maker.h"
#include "extras/fAbout.h"
#include "tests/common/ModalWatcher.h"
#include "widgets/KvControls.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

// Takes the desktop's place for the links the box opens, noting what the box
// looked like at that moment.
class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  TUrlRecorder() {
    for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~TUrlRecorder() override {
    for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
  }

  std::vector<QUrl> Urls;
  bool BoxOpenAtFirstUrl = false;

 public slots:
  void Open(const QUrl& url) {
    if (Urls.empty()) {
      const QWidget* modal = QApplication::activeModalWidget();
      BoxOpenAtFirstUrl = modal && modal->isVisible();
    }
    Urls.push_back(url);
  }
};

namespace {

// Runs ShowAbout and hands the shown box to act; the box is closed afterwards
// if act left it open. Returns whether act saw the box close.
bool WithAboutBox(const std::function<void(TFormAbout*)>& act) {
  bool closed = false;
  TModalWatcher watcher([&](QWidget* modal) {
    auto* form = qobject_cast<TFormAbout*>(modal);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    act(form);
    closed = !form->isVisible();
  });
  ShowAbout();
  EXPECT_TRUE(watcher.Ran());
  return closed;
}

QPoint CentreOf(const QWidget* w) { return w->geometry().center(); }

void ClickInWindow(TFormAbout* form, Qt::MouseButton button, const QPoint& at) {
  QTest::mouseClick(form->windowHandle(), button, {}, at);
}

const QPoint OnPanel(30, 144);  // on the panel, clear of every caption and picture

int BitsPerPixel(const QString& resourcePath) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray header = file.read(30);
  if (header.size() < 30 || !header.startsWith("BM")) return -1;
  return static_cast<unsigned char>(header[28]) | static_cast<unsigned char>(header[29]) << 8;
}

TEST(AboutTest, ContentsSitAtTheirPlacesWithTheirLooks) {
  TFormAbout form;
  EXPECT_EQ(form.size(), QSize(403, 288));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_NEAR(form.windowOpacity(), 200 / 255.0, 0.005);  // no compositor here: the window opacity

  EXPECT_EQ(form.Image2->geometry(), QRect(137, 32, 130, 28));
  EXPECT_EQ(form.Image1->geometry(), QRect(177, 96, 50, 37));
  // Captions keep their own width; their middles stay where the layout
  // centres them (the mail caption's at 213), within half a pixel.
  struct TPlace {
    const char* Name;
    QWidget* Item;
    double Middle;
    int Top;
  };
  for (const TPlace& place :
       {TPlace{"KvLabel1", form.KvLabel1, 202, 56}, TPlace{"Label9", form.Label9, 202, 160},
        TPlace{"Label10", form.Label10, 202, 176}, TPlace{"KvLabel2", form.KvLabel2, 201, 200},
        TPlace{"KvLabel3", form.KvLabel3, 213, 216}, TPlace{"Label1", form.Label1, 201, 240}}) {
    const QRect box = place.Item->geometry();
    EXPECT_EQ(box.top(), place.Top) << place.Name;
    EXPECT_NEAR(box.left() + box.width() / 2.0, place.Middle, 0.5) << place.Name;
    EXPECT_GT(box.width(), 0);
    EXPECT_GE(box.left(), 10) << place.Name << " inside the outline";
    EXPECT_LE(box.right(), 403 - 10) << place.Name << " inside the outline";
  }

  EXPECT_EQ(form.KvLabel1->Caption(), ProductName);
  EXPECT_EQ(form.KvLabel1->font().pixelSize(), 32);
  EXPECT_TRUE(form.KvLabel1->font().bold());
  EXPECT_EQ(form.KvLabel1->FontColor(), clNavy);
  EXPECT_EQ(form.KvLabel1->ShadowSize(), 2);
  EXPECT_EQ(form.KvLabel1->ShadowColor(), clWhite);
  EXPECT_FALSE(form.KvLabel1->HotTrack());
  EXPECT_TRUE(form.KvLabel1->URL().isEmpty());

  EXPECT_EQ(form.Label9->text(), "Version 1.0");
  EXPECT_EQ(form.Label9->font().pixelSize(), 13);
  EXPECT_TRUE(form.Label9->font().bold());
  EXPECT_EQ(form.Label9->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  EXPECT_TRUE(form.Label10->text().contains(MakerName));
  for (const QLabel* plain : {form.Label10, form.Label1}) {
    EXPECT_EQ(plain->font().pixelSize(), 11);
    EXPECT_FALSE(plain->font().bold());
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(plain->text().isEmpty());
  }

  EXPECT_EQ(form.KvLabel2->Caption(), QString("Web: ") + MakerWebAddress);
  EXPECT_EQ(form.KvLabel2->URL(), MakerWebAddress);
  EXPECT_EQ(form.KvLabel3->Caption(), QString("E-Mail: ") + MakerMailAddress);
  EXPECT_EQ(form.KvLabel3->URL(), QString("mailto:") + MakerMailAddress + "?subject=Vornask info");
  for (const TKvLabel* link : {form.KvLabel2, form.KvLabel3}) {
    EXPECT_EQ(link->font().pixelSize(), 11);
    EXPECT_TRUE(link->font().bold());
    EXPECT_EQ(link->FontColor(), clNavy);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link->HotTrack());
    EXPECT_EQ(link->HotStyle(), fsBold | fsUnderline);
    EXPECT_EQ(link->HotColor(), clBlue);
    EXPECT_EQ(link->ShadowSize(), 1);
    EXPECT_EQ(link->ShadowColor(), clWhite);
    EXPECT_EQ(link->ShadowLayout(), slBottomRight);
  }
}

// Outside the rounded corners nothing of the window shows.
TEST(AboutTest, MaskCutsAwayTheCorners) {
  TFormAbout form;
  const QRegion mask = form.mask();
  for (QPoint outside : {QPoint(0, 0), QPoint(5, 5), QPoint(402, 0), QPoint(0, 287), QPoint(402, 287), QPoint(8, 3)})
    EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
  for (QPoint inside : {QPoint(201, 144), QPoint(201, 1), QPoint(1, 144), QPoint(401, 144), QPoint(201, 286),
                        QPoint(20, 20), QPoint(383, 268)})
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
}

// The outline is 10 pixels wide on all four sides (so its middle runs from 5
// to 398 across and 5 to 283 down, inside 403 x 288), hard-edged: every pixel
// of the panel is pure navy or pure sky blue, every other one transparent,
// and the window shows exactly the panel's pixels.
TEST(AboutTest, OutlineIsTenPixelsOnEverySideWithHardEdges) {
  const QImage panel = TFormAbout::PanelImage();
  ASSERT_EQ(panel.size(), QSize(403, 288));
  const QRgb navy = qRgb(0, 0, 128), sky = qRgb(166, 202, 240);
  auto run = [&](QPoint from, QPoint step) {
    int n = 0;
    for (QPoint p = from; panel.rect().contains(p) && panel.pixel(p) == navy; p += step) ++n;
    return n;
  };
  EXPECT_EQ(run({0, 144}, {1, 0}), 10) << "left";
  EXPECT_EQ(run({402, 144}, {-1, 0}), 10) << "right";
  EXPECT_EQ(run({201, 0}, {0, 1}), 10) << "top";
  EXPECT_EQ(run({201, 287}, {0, -1}), 10) << "bottom";

  TFormAbout form;
  const QRegion mask = form.mask();
  int stray = 0, maskMismatch = 0;
  for (int y = 0; y < panel.height(); ++y)
    for (int x = 0; x < panel.width(); ++x) {
      const QRgb c = panel.pixel(x, y);
      stray += c != navy && c != sky && qAlpha(c) != 0;
      maskMismatch += mask.contains(QPoint(x, y)) != (qAlpha(c) != 0);
    }
  EXPECT_EQ(stray, 0) << "pixels neither navy, sky blue nor transparent";
  EXPECT_EQ(maskMismatch, 0);
}

// For a scaled screen the panel is drawn in the screen's pixels: twice as
// many each way at a ratio of 2, the outline 20 of them wide, and its curves
// stepped pixel by pixel, not in the 2 x 2 blocks of the panel at 1 grown.
TEST(AboutTest, PanelAtRatioTwoHasItsCurvesInDevicePixels) {
  const QImage panel = TFormAbout::PanelImage(2);
  ASSERT_EQ(panel.size(), QSize(806, 576));
  EXPECT_EQ(panel.devicePixelRatio(), 2);
  const QRgb navy = qRgb(0, 0, 128), sky = qRgb(166, 202, 240);
  int run = 0;
  for (int x = 0; x < panel.width() && panel.pixel(x, 288) == navy; ++x) ++run;
  EXPECT_EQ(run, 20);
  int stray = 0;
  for (int y = 0; y < panel.height(); ++y)
    for (int x = 0; x < panel.width(); ++x) {
      const QRgb c = panel.pixel(x, y);
      stray += c != navy && c != sky && qAlpha(c) != 0;
    }
  EXPECT_EQ(stray, 0) << "still hard-edged";

  // 2 x 2 blocks of device pixels, aligned on the box's pixels, that are not
  // all alike: only along the curves of the four corners.
  const auto mixedBlocks = [](const QImage& image, const QRect& area) {
    int mixed = 0;
    for (int y = area.top(); y < area.bottom(); y += 2)
      for (int x = area.left(); x < area.right(); x += 2) {
        const QRgb c = image.pixel(x, y);
        mixed += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
      }
    return mixed;
  };
  const QImage grown = TFormAbout::PanelImage().scaled(panel.size());  // the panel at 1, each pixel made four
  for (const QRect& corner : {QRect(0, 0, 80, 80), QRect(726, 0, 80, 80), QRect(0, 496, 80, 80),
                              QRect(726, 496, 80, 80)}) {
    EXPECT_EQ(mixedBlocks(grown, corner), 0);
    EXPECT_GT(mixedBlocks(panel, corner), 10) << corner.x() << "," << corner.y();
  }
}

TEST(AboutTest, PanelIsSkyBlueInsideANavyOutline) {
  TFormAbout form;
  const QImage image = form.grab().toImage();
  EXPECT_EQ(image.pixelColor(OnPanel), QColor(166, 202, 240));
  for (QPoint onOutline : {QPoint(2, 144), QPoint(8, 144), QPoint(201, 2), QPoint(400, 144), QPoint(201, 285)})
    EXPECT_EQ(image.pixelColor(onOutline), QColor(0, 0, 128)) << onOutline.x() << "," << onOutline.y();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST(AboutTest, PicturesAre24BitAndDrawnWithoutTheirBackground) {
  struct TPicture {
    const char* Path;
    QSize Size;
  };
  for (const TPicture& picture : {TPicture{":/about/Image1.bmp", {50, 37}}, TPicture{":/about/Image2.bmp", {130, 28}}}) {
    EXPECT_EQ(BitsPerPixel(picture.Path), 24) << picture.Path;
    const QImage source(picture.Path);
    const QImage shown = TransparentPicture(picture.Path).toImage();
    ASSERT_EQ(shown.size(), picture.Size) << picture.Path;
    const QRgb key = source.pixel(0, source.height() - 1);
    int keyPixels = 0;
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) {
        const bool isKey = source.pixel(x, y) == key;
        keyPixels += isKey;
        EXPECT_EQ(qAlpha(shown.pixel(x, y)), isKey ? 0 : 255) << picture.Path << " at " << x << "," << y;
        if (HasFailure()) return;
      }
    }
    EXPECT_GT(keyPixels, 0);
    EXPECT_LT(keyPixels, source.width() * source.height() / 2 + source.width() * source.height() / 3)
        << "the picture is mostly background";
  }
}

// No colour next to the key colour survives in a picture: it would show as
// a magenta dot, not as a hole.
TEST(AboutTest, PicturesHoldNoColourNearTheirKey) {
  for (const char* path : {":/about/Image1.bmp", ":/about/Image2.bmp"}) {
    const QImage source(path);
    const QColor key = source.pixelColor(0, source.height() - 1);
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x) {
        const QColor c = source.pixelColor(x, y);
        const int distance =
            std::abs(c.red() - key.red()) + std::abs(c.green() - key.green()) + std::abs(c.blue() - key.blue());
        EXPECT_FALSE(distance > 0 && distance < 160)
            << path << " at " << x << "," << y << ": " << c.name().toStdString();
      }
  }
}

// Where a compositor blends, the box has real alpha: the panel and all on it
// at 200 of 255, the black around the rounded corners fully transparent.
TEST(AboutTest, BlendedBoxHasRealAlphaAndTransparentCorners) {
  TFormAbout form(nullptr, true);
  EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));
  const QImage image = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  for (QPoint corner : {QPoint(0, 0), QPoint(402, 0), QPoint(0, 287), QPoint(402, 287), QPoint(5, 5)})
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
  const QColor panel = image.pixelColor(OnPanel), outline = image.pixelColor(2, 144);
  EXPECT_EQ(panel.alpha(), 200);
  EXPECT_NEAR(panel.red(), 166, 1);
  EXPECT_NEAR(panel.green(), 202, 1);
  EXPECT_NEAR(panel.blue(), 240, 1);
  EXPECT_EQ(outline.alpha(), 200);
  EXPECT_NEAR(outline.blue(), 128, 1);
  // The captions and pictures go down at the same opacity.
  const QPoint onName = form.KvLabel1->geometry().center();
  int opaque = 0;
  for (int x = onName.x() - 30; x < onName.x() + 30; ++x) opaque += qAlpha(image.pixel(x, onName.y())) > 200;
  EXPECT_EQ(opaque, 0);
}

TEST(AboutTest, IsCentredOverTheMainWindow) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 80, 792, 573);
  mainWindow.show();
  QApplication::setActiveWindow(&mainWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
  QPoint pos;
  WithAboutBox([&](TFormAbout* form) { pos = form->pos(); });
  EXPECT_EQ(pos, QPoint(100 + (792 - 403) / 2, 80 + (573 - 288) / 2));
}

// Every button released on the panel closes the box; pictures and captions
// close it on a primary click only.
struct TClickCase {
  const char* Name;
  QWidget* (*Target)(TFormAbout*);  // nullptr: the bare panel
  Qt::MouseButton Button;
  bool Closes;
};

void PrintTo(const TClickCase& c, std::ostream* os) { *os << c.Name; }

class AboutClickTest : public ::testing::TestWithParam<TClickCase> {};

TEST_P(AboutClickTest, ClosesAsTheItemReacts) {
  const TClickCase& c = GetParam();
  TUrlRecorder desktop;
  int result = -1;
  const bool closed = WithAboutBox([&](TFormAbout* form) {
    const QPoint at = c.Target ? CentreOf(c.Target(form)) : OnPanel;
    ClickInWindow(form, c.Button, at);
    result = form->result();
  });
  EXPECT_EQ(closed, c.Closes);
  if (c.Closes) {
    EXPECT_EQ(result, QDialog::Rejected);
  }
  EXPECT_TRUE(desktop.Urls.empty()) << desktop.Urls.front().toString().toStdString();
}

QWidget* Image1Of(TFormAbout* f) { return f->Image1; }
QWidget* Image2Of(TFormAbout* f) { return f->Image2; }
QWidget* ProductOf(TFormAbout* f) { return f->KvLabel1; }
QWidget* VersionOf(TFormAbout* f) { return f->Label9; }
QWidget* CreditOf(TFormAbout* f) { return f->Label10; }
QWidget* DedicationOf(TFormAbout* f) { return f->Label1; }
QWidget* WebOf(TFormAbout* f) { return f->KvLabel2; }
QWidget* MailOf(TFormAbout* f) { return f->KvLabel3; }

INSTANTIATE_TEST_SUITE_P(
    Items, AboutClickTest,
    ::testing::Values(TClickCase{"PanelLeft", nullptr, Qt::LeftButton, true},
                      TClickCase{"PanelRight", nullptr, Qt::RightButton, true},
                      TClickCase{"PanelMiddle", nullptr, Qt::MiddleButton, true},
                      TClickCase{"Image1Left", Image1Of, Qt::LeftButton, true},
                      TClickCase{"Image1Right", Image1Of, Qt::RightButton, false},
                      TClickCase{"Image2Left", Image2Of, Qt::LeftButton, true},
                      TClickCase{"Image2Middle", Image2Of, Qt::MiddleButton, false},
                      TClickCase{"ProductLeft", ProductOf, Qt::LeftButton, true},
                      TClickCase{"ProductRight", ProductOf, Qt::RightButton, false},
                      TClickCase{"VersionLeft", VersionOf, Qt::LeftButton, true},
                      TClickCase{"VersionRight", VersionOf, Qt::RightButton, false},
                      TClickCase{"CreditLeft", CreditOf, Qt::LeftButton, true},
                      TClickCase{"DedicationLeft", DedicationOf, Qt::LeftButton, true},
                      TClickCase{"DedicationMiddle", DedicationOf, Qt::MiddleButton, false},
                      TClickCase{"WebRight", WebOf, Qt::RightButton, false},
                      TClickCase{"MailMiddle", MailOf, Qt::MiddleButton, false}),
    [](const ::testing::TestParamInfo<TClickCase>& info) { return std::string(info.param.Name); });

// A click on a link closes the box first, then hands the link to the desktop.
TEST(AboutTest, WebCaptionClosesTheBoxAndOpensTheWebSite) {
  TUrlRecorder desktop;
  EXPECT_TRUE(WithAboutBox([](TFormAbout* form) { ClickInWindow(form, Qt::LeftButton, CentreOf(form->KvLabel2)); }));
  ASSERT_EQ(desktop.Urls.size(), 1u);
  EXPECT_EQ(desktop.Urls[0], QUrl(MakerWebAddress));
  EXPECT_FALSE(desktop.BoxOpenAtFirstUrl);
}

TEST(AboutTest, MailCaptionClosesTheBoxAndStartsAMailToTheMaker) {
  TUrlRecorder desktop;
  EXPECT_TRUE(WithAboutBox([](TFormAbout* form) { ClickInWindow(form, Qt::LeftButton, CentreOf(form->KvLabel3)); }));
  ASSERT_EQ(desktop.Urls.size(), 1u);
  const QUrl& mail = desktop.Urls[0];
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), MakerMailAddress);
  EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "Vornask info");
  EXPECT_FALSE(desktop.BoxOpenAtFirstUrl);
}

// A button that went down on the panel closes the box wherever it comes up.
TEST(AboutTest, ButtonPressedOnThePanelClosesWhenReleasedOverACaption) {
  EXPECT_TRUE(WithAboutBox([](TFormAbout* form) {
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, OnPanel);
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, CentreOf(form->Label9));
  }));
}

TEST(AboutTest, KeysDoNotCloseTheBox) {
  EXPECT_FALSE(WithAboutBox([](TFormAbout* form) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(form, key);
  }));
}

}  // namespace

#include "AboutTest.moc"
