// Nothing of a closed help window, and nothing of a showing of the settings
// dialog, may stay behind: after a few showings have warmed Qt's own caches,
// many more must leave the live heap where it was. (Qt's style keeps the
// pictures of the controls it draws in the application's pixmap cache under
// keys of their palettes and icons; a new palette or icon at every showing
// made the heap grow by kilobytes a showing, without end.)
#include "data/fSettings.h"
#include "extras/fHelp.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // in the heap and mapped apart
#endif
}

// Runs show (which opens a modal window) times times; each window is closed
// once it has been up for a few rounds of its event loop, so it was painted.
void ShowTimes(int times, const std::function<void()>& show) {
  QTimer closer;
  int seen = 0;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (++seen < 3) return;
    seen = 0;
    modal->close();
  });
  closer.start(5);
  for (int i = 0; i < times; ++i) show();
}

// Heap growth per showing over many showings, after enough to warm up: the
// allocator's caches of freed blocks count as live until they are full.
double GrowthPerShowing(const std::function<void()>& show) {
  constexpr int WarmUp = 100;
  constexpr int Many = 200;
  ShowTimes(WarmUp, show);
  const std::size_t before = LiveHeapBytes();
  ShowTimes(Many, show);
  const std::size_t after = LiveHeapBytes();
  return (static_cast<double>(after) - static_cast<double>(before)) / Many;
}

// Qt itself keeps a few dozen bytes per window activation; kilobytes were
// the fault.
constexpr double AllowedBytesPerShowing = 1024;

TEST(Showings, AClosedHelpWindowLeavesNothingBehind) {
  EXPECT_LT(GrowthPerShowing([] { ShowHelp(); }), AllowedBytesPerShowing);
}

TEST(Showings, TheSettingsDialogKeepsNothingFromEachShowing) {
  TFormMain main;
  main.show();
  TFormSettings dialog(main, &main);
  EXPECT_LT(GrowthPerShowing([&] { dialog.exec(); }), AllowedBytesPerShowing);
}

}  // namespace
