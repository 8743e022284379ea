// The first frame: the main window's picture kept in the cache by one start
// and shown first by the next, with the window painting the same under it.

#include "FormMainRecorder.h"

#include "core/Keys.h"
#include "ui/FirstFrame.h"
#include "ui/PictureCover.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr qsizetype PictureBytes = qsizetype{792} * 573 * 4;

QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A case's name, for the test's.
template <class TCase>
std::string NameOf(const ::testing::TestParamInfo<TCase>& info) {
  return info.param.Name;
}

QImage Picture(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A main window started as the program starts it: built, given its
// settings, shown.
struct TStart {
  std::unique_ptr<TRecordingFormMain> Form;
  bool FirstFrameShown = false;

  TStart(const QString& firstFrameFile, const std::function<void(TFormMain&)>& settings = {})
      : Form(std::make_unique<TRecordingFormMain>(firstFrameFile)) {
    QObject::connect(Form.get(), &TFormMain::FirstFrameShown, [this] { FirstFrameShown = true; });
    if (settings) settings(*Form);
    Form->show();
  }

  bool Covered() const {
    const auto* cover = Form->findChild<TPictureCover*>();
    return cover && cover->isVisible();
  }
  bool TitleDrawn() const { return Form->Field->Canvas().Image().pixel(100, 250) == qRgb(255, 255, 255); }

  // Until the window is on screen with its first picture, and what follows it is done.
  void Settle() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return FirstFrameShown; }, 5000));
    RunPostedEvents();
  }
};

class FirstFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    QCursor::setPos(2000, 2000);  // off the window: no caption starts hot
    // The picture one start keeps, with everything as the program first has it.
    TStart first(File());
    ASSERT_FALSE(first.Covered());
    // With no picture, it is ready to paint whole once shown, before any event.
    EXPECT_FALSE(first.Form->LState->BoundsHeld());
    EXPECT_TRUE(first.TitleDrawn());
    first.Settle();
    Kept = Contents(File());
    ASSERT_GT(Kept.size(), PictureBytes);
    Shown = Picture(*first.Form);
    StatusPlace = first.Form->LState->geometry();
  }

  QString File() const { return Cache.filePath("Vornask/first-frame"); }

  QTemporaryDir Cache;
  QByteArray Kept;
  QImage Shown;  // the window that kept it
  QRect StatusPlace;  // and its status caption, measured and centred
};

// Runs a check at each paint of a widget, before the paint.
class TAtPaint : public QObject {
 public:
  TAtPaint(QWidget* widget, std::function<void()> check) : FCheck(std::move(check)) {
    widget->installEventFilter(this);
  }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      FCheck();
    }
    return false;
  }

 private:
  std::function<void()> FCheck;
};

TEST_F(FirstFrame, TheNextStartShowsItFirstThenTheWindowPaintsTheSame) {
  TStart next(File());
  ASSERT_TRUE(next.Covered());
  EXPECT_EQ(Picture(*next.Form), Shown);
  // When the picture goes to the screen, nothing has been measured or drawn
  // with a font yet.
  TAtPaint coverPaint(next.Form->findChild<TPictureCover*>(), [&] {
    EXPECT_TRUE(next.Form->LState->BoundsHeld());
    EXPECT_FALSE(next.TitleDrawn());
  });
  // It stays a while once shown: a desktop exposing the window again as it
  // maps it finds the picture still there to paint at once.
  bool coveredOnceShown = false;
  QObject::connect(next.Form->findChild<TPictureCover*>(), &TPictureCover::Shown,
                   [&] { coveredOnceShown = next.Covered(); });
  // Nothing under it paints before it goes, and then the window paints whole:
  // the title is on the field and its captions are measured.
  TAtPaint fieldPaint(next.Form->Field, [&] { EXPECT_TRUE(next.TitleDrawn()); });
  TAtPaint captionPaint(next.Form->LState, [&] { EXPECT_FALSE(next.Form->LState->BoundsHeld()); });

  next.Settle();
  EXPECT_GE(coverPaint.Paints, 1);
  EXPECT_TRUE(coveredOnceShown);
  EXPECT_GE(fieldPaint.Paints, 1);
  EXPECT_GE(captionPaint.Paints, 1);
  EXPECT_FALSE(next.Covered());
  EXPECT_FALSE(next.Form->LState->BoundsHeld());
  EXPECT_EQ(next.Form->LState->geometry(), StatusPlace);
  EXPECT_TRUE(next.TitleDrawn());
  EXPECT_EQ(Picture(*next.Form), Shown);
  EXPECT_EQ(Contents(File()), Kept);  // still the same picture: not written again
}

// Settings that change the window's first picture: a picture kept with other
// ones is not shown, and the window keeps its own instead.
struct TChangeCase {
  const char* Name;
  std::function<void(TFormMain&)> Change;
};

void PrintTo(const TChangeCase& c, std::ostream* os) { *os << c.Name; }

class FirstFrameChange : public FirstFrame, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(FirstFrameChange, ShowsNoPictureKeptBeforeAndKeepsItsOwn) {
  TStart changed(File(), GetParam().Change);
  EXPECT_FALSE(changed.Covered());
  changed.Settle();
  const QImage own = Picture(*changed.Form);
  ASSERT_NE(own, Shown);
  EXPECT_NE(Contents(File()), Kept);

  TStart again(File(), GetParam().Change);
  ASSERT_TRUE(again.Covered());
  EXPECT_EQ(Picture(*again.Form), own);
  again.Settle();
  EXPECT_EQ(Picture(*again.Form), own);
}

void EachCaption(TFormMain& form, const std::function<void(TKvLabel*)>& change) {
  for (TKvLabel* label : {form.LScore, form.LState, form.LAbout, form.LHelp, form.LMinimize, form.LExit})
    change(label);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FirstFrameChange,
    ::testing::Values(
        TChangeCase{"WindowColour", [](TFormMain& form) { form.SetColor(clNavy); }},
        TChangeCase{"SeparatorColour", [](TFormMain& form) { form.SetShape1PenColor(clRed); }},
        TChangeCase{"CaptionColour",
                    [](TFormMain& form) { EachCaption(form, [](TKvLabel* l) { l->SetFontColor(clAqua); }); }},
        TChangeCase{"ShadowColour",
                    [](TFormMain& form) { EachCaption(form, [](TKvLabel* l) { l->SetShadowColor(clBlue); }); }}),
    NameOf<TChangeCase>);

// What the key cannot see (a font changed in a way no file's time shows)
// shows once; the window then keeps its real picture.
TEST_F(FirstFrame, AStalePictureShowsOnceAndIsKeptAfresh) {
  QByteArray stale = Kept;
  const qsizetype tenRows = qsizetype{792} * 4 * 10;
  stale.replace(stale.size() - tenRows, tenRows, QByteArray(tenRows, '\xFF'));
  Write(File(), stale);

  TStart next(File());
  ASSERT_TRUE(next.Covered());
  EXPECT_EQ(Picture(*next.Form).pixel(5, 570), qRgb(255, 255, 255));
  next.Settle();
  EXPECT_EQ(Picture(*next.Form), Shown);
  EXPECT_EQ(Contents(File()), Kept);
}

// A damaged or foreign file is a start without a picture, which then keeps
// its own where it can.
struct TDamageCase {
  const char* Name;
  std::function<QByteArray(const QByteArray&)> Damage;  // of the kept file's bytes
};

void PrintTo(const TDamageCase& c, std::ostream* os) { *os << c.Name; }

class FirstFrameDamage : public FirstFrame, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(FirstFrameDamage, IsAStartWithoutAPicture) {
  Write(File(), GetParam().Damage(Kept));
  TStart next(File());
  EXPECT_FALSE(next.Covered());
  next.Settle();
  EXPECT_EQ(Picture(*next.Form), Shown);
  EXPECT_EQ(Contents(File()), Kept);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstFrameDamage,
    ::testing::Values(
        TDamageCase{"Empty", [](const QByteArray&) { return QByteArray(); }},
        TDamageCase{"CutShort", [](const QByteArray& kept) { return kept.left(kept.size() - 1); }},
        TDamageCase{"OnlyItsHeader", [](const QByteArray& kept) { return kept.left(kept.size() - PictureBytes); }},
        TDamageCase{"AByteTooMany", [](const QByteArray& kept) { return kept + 'x'; }},
        TDamageCase{"AnotherVersion",
                    [](const QByteArray& kept) { return QByteArray(kept).replace("frame 1\n", "frame 2\n"); }},
        TDamageCase{"Text", [](const QByteArray&) { return QByteArray("first frame\n"); }}),
    NameOf<TDamageCase>);

TEST_F(FirstFrame, AFolderInItsPlaceIsAStartWithoutAPicture) {
  ASSERT_TRUE(QFile::remove(File()));
  ASSERT_TRUE(QDir().mkpath(File()));
  TStart next(File());
  EXPECT_FALSE(next.Covered());
  next.Settle();
  EXPECT_EQ(Picture(*next.Form), Shown);
  EXPECT_TRUE(QFileInfo(File()).isDir());
}

// A key or a click starts a game at once, picture or not: the window takes
// over first, so what the game draws is seen.
struct TInputCase {
  const char* Name;
  std::function<void(TFormMain&)> Send;
};

void PrintTo(const TInputCase& c, std::ostream* os) { *os << c.Name; }

class FirstFrameInput : public FirstFrame, public ::testing::WithParamInterface<TInputCase> {};

TEST_P(FirstFrameInput, WhileThePictureShowsStartsTheGameOnTheWindow) {
  TStart next(File());
  ASSERT_TRUE(next.Covered());
  GetParam().Send(*next.Form);
  EXPECT_FALSE(next.Covered());
  EXPECT_FALSE(next.Form->LState->BoundsHeld());
  EXPECT_EQ(next.Form->FState, gsPlaying);
  next.Settle();
  EXPECT_EQ(next.Form->LState->Caption(), "PLAYING");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FirstFrameInput,
    ::testing::Values(TInputCase{"Space",
                                 [](TFormMain& form) {
                                   QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
                                   QCoreApplication::sendEvent(&form, &press);
                                 }},
                      TInputCase{"ClickOnTheField",
                                 [](TFormMain& form) {
                                   const QPointF at(300, 300);
                                   QMouseEvent release(QEvent::MouseButtonRelease, at, form.Field->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                                   QCoreApplication::sendEvent(form.Field, &release);
                                 }}),
    NameOf<TInputCase>);

// A caption under the pointer is drawn hot: not the window a start shows.
TEST_F(FirstFrame, AHotCaptionIsNotKept) {
  ASSERT_TRUE(QFile::remove(File()));
  TStart start(File());
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QCoreApplication::sendEvent(start.Form->LExit, &enter);
  ASSERT_TRUE(start.Form->LExit->Hot());
  start.Settle();
  EXPECT_FALSE(QFile::exists(File()));
}

// ---- the file

TEST(FirstFrameFile, KeepsThePictureWithItsRatioForItsKeyOnly) {
  QTemporaryDir cache;
  const TFirstFrame file(cache.filePath("a/folder/not/made/yet/first-frame"));
  QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
  picture.fill(qRgba(0, 0, 128, 255));
  picture.setPixel(3, 4, qRgba(0, 0, 0, 0));
  picture.setDevicePixelRatio(2);
  ASSERT_TRUE(file.Save("key", picture));

  const QImage loaded = file.Load("key");
  EXPECT_EQ(loaded, picture);
  EXPECT_EQ(loaded.format(), picture.format());
  EXPECT_EQ(loaded.devicePixelRatio(), 2);
  EXPECT_TRUE(file.Load("another key").isNull());
  EXPECT_TRUE(file.Load("ke").isNull());

  // A picture loaded from the file can be drawn on like any other.
  QImage drawn = file.Load("key");
  drawn.setPixel(0, 0, qRgba(255, 0, 0, 255));
  EXPECT_EQ(file.Load("key"), picture);
}

TEST(FirstFrameFile, SaysSoWhenItCannotBeWritten) {
  QTemporaryDir cache;
  QFile blocker(cache.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::black);
  EXPECT_FALSE(TFirstFrame(cache.filePath("file/first-frame")).Save("key", picture));
  EXPECT_FALSE(TFirstFrame(cache.filePath("first-frame")).Save("key", QImage()));
  EXPECT_FALSE(TFirstFrame(cache.filePath("first-frame"))
                   .Save("key", QImage(4, 4, QImage::Format_Indexed8)));
}

}  // namespace
