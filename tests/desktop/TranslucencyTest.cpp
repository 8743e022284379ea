// Translucency of the high-score window, the help window and the about box:
// real alpha where a compositor blends, the unchanged opaque drawing elsewhere.
#include "desktop/Translucency.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window like the translucent ones: a window colour, a caption, a button.
std::unique_ptr<QWidget> MakeWindow() {
  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->setFixedSize(120, 60);
  QPalette colours = window->palette();
  colours.setColor(QPalette::Window, QColor(239, 239, 239));
  window->setPalette(colours);
  (new QLabel("Hiscores", window.get()))->move(4, 4);
  (new QPushButton("Enough...", window.get()))->setGeometry(0, 30, 120, 30);
  return window;
}

QImage Drawn(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(TranslucencyTest, WithoutACompositorTheWindowIsDrawnAsBefore) {
  const QImage before = Drawn(MakeWindow().get());
  auto window = MakeWindow();
  EXPECT_FALSE(MakeTranslucent(window.get(), false));
  EXPECT_FALSE(window->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_NEAR(window->windowOpacity(), 200 / 255.0, 0.005);
  EXPECT_EQ(Drawn(window.get()), before);
}

// Every pixel, background and children alike, at alpha 200 with its colour
// as drawn opaque.
TEST(TranslucencyTest, UnderACompositorEveryPixelHasAlpha200) {
  const QImage opaque = Drawn(MakeWindow().get());
  auto window = MakeWindow();
  EXPECT_TRUE(MakeTranslucent(window.get(), true));
  EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0) << "no second blending by the window opacity";
  const QImage blended = Drawn(window.get());
  ASSERT_EQ(blended.size(), opaque.size());
  int wrongAlpha = 0, wrongColour = 0;
  for (int y = 0; y < blended.height(); ++y)
    for (int x = 0; x < blended.width(); ++x) {
      const QColor b = blended.pixelColor(x, y), o = opaque.pixelColor(x, y);
      wrongAlpha += b.alpha() != 200;
      wrongColour += std::abs(b.red() - o.red()) > 1 || std::abs(b.green() - o.green()) > 1 ||
                     std::abs(b.blue() - o.blue()) > 1;
    }
  EXPECT_EQ(wrongAlpha, 0);
  EXPECT_EQ(wrongColour, 0);
}

TEST(TranslucencyTest, OffscreenHasNoCompositor) { EXPECT_FALSE(CompositorBlends()); }

}  // namespace
