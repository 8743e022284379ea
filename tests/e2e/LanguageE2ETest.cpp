// The real program in the player's language, chosen by LANG and LANGUAGE as
// a desktop session sets them (the test machine generates no locales: Qt
// reads the language from the variables alone). Read off the X server: the
// titles of the settings dialog, the colour chooser (Qt's own catalogue),
// the name prompt and the help window; the status caption and the help's
// first line by their pixels, held against the English program's.

#include "Harness.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <optional>

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;
using e2e::KeyTo;

const QRect StatusBar(0, 0, 792, 33);
constexpr QPoint StatusCaption(396, 16);
constexpr QPoint HelpCaption(744, 16);
constexpr QRgb Yellow = 0xFFFF00;
constexpr QRgb Red = 0xFF0000;

QString TitleOf(const QString& window) {
  const QByteArray out = RunCommand("xprop", {"-id", window, "_NET_WM_NAME"}).Output;
  const int open = out.indexOf('"');
  return open < 0 ? QString() : QString::fromUtf8(out.mid(open + 1, out.lastIndexOf('"') - open - 1));
}

// The columns from the first to the last pixel of a colour (or of a dark
// one) within [from, to) of the rows [top, bottom); empty when none.
struct TSpan {
  int Left = -1, Right = -1;
  bool Empty() const { return Left < 0; }
  int Width() const { return Right - Left + 1; }
  int Middle2() const { return Left + Right; }  // twice the middle
};

template <typename Match>
TSpan SpanOf(const QImage& image, int from, int to, int top, int bottom, Match match) {
  TSpan span;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
      if (match(At(image, x, y))) {
        span.Left = span.Left < 0 ? x : std::min(span.Left, x);
        span.Right = std::max(span.Right, x);
      }
  return span;
}

bool Dark(QRgb c) { return qRed(c) < 96 && qGreen(c) < 96 && qBlue(c) < 96; }

// The status caption: the yellow between the score and "A".
TSpan CaptionSpan(const QImage& bar) {
  return SpanOf(bar, 100, 700, 0, bar.height(), [](QRgb c) { return c == Yellow; });
}

// The help page's second line: the first rows of dark text below the red
// title.
TSpan SecondLineSpan(const QImage& help) {
  int titleEnd = -1;
  for (int y = 0; y < help.height() / 2; ++y)
    if (!SpanOf(help, 10, help.width() - 30, y, y + 1, [](QRgb c) { return c == Red; }).Empty()) titleEnd = y;
  if (titleEnd < 0) return {};
  int top = titleEnd + 1;
  const auto darkRow = [&](int y) { return !SpanOf(help, 10, help.width() - 30, y, y + 1, Dark).Empty(); };
  while (top < help.height() && !darkRow(top)) ++top;
  int bottom = top;
  while (bottom < help.height() && darkRow(bottom)) ++bottom;
  return SpanOf(help, 10, help.width() - 30, top, bottom, Dark);
}

struct TLanguage {
  const char* Name;
  QMap<QString, QString> Environment;
  const char* Settings;
  const char* ChooseColour;  // Qt's colour chooser
  const char* Prompt;
  const char* Help;
};

// Named in the test's name by its name alone.
void PrintTo(const TLanguage& language, std::ostream* out) { *out << language.Name; }

// How the English program looks, for the translations to differ from.
struct TLooks {
  TSpan Caption;
  TSpan HelpLine;
};

class LanguageE2E : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  }
  void TearDown() override { e2e::SaveScreenIfFailed(QStringLiteral("language"), e2e::Screenshot); }

  // Sound off, on Hard with an empty table: a short game earns a place.
  static void Launch(TVornask& game, const QMap<QString, QString>& environment) {
    game.WriteStore("[GUI]\nSound=0\nCycleColors=0\n[Level]\nLevel=3\n");
    ASSERT_TRUE(game.Launch(environment)) << game.ErrorOutput().toStdString();
    game.MouseMove({1, 1});
    ASSERT_TRUE(WaitUntil([&] { return !CaptionSpan(game.Grab(StatusBar)).Empty(); }, 10s));
  }

  // A shown window of the game titled title, compared whole (xdotool's
  // own name patterns do not take every letter).
  static QString TitledWindow(TVornask& game, const QString& title) {
    const QByteArray ids = RunCommand("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                                  QString::number(game.Pid()), "--name", ""})
                               .Output;
    for (const QByteArray& id : ids.split('\n'))
      if (!id.isEmpty() && TitleOf(QString::fromLatin1(id)) == title) return QString::fromLatin1(id);
    return {};
  }

  static QString WaitForWindow(TVornask& game, const QString& title) {
    QString window;
    WaitUntil([&] { return !(window = TitledWindow(game, title)).isEmpty(); }, 10s, 100ms);
    return window;
  }

  static bool WaitForNoWindow(TVornask& game, const QString& title) {
    return WaitUntil([&] { return TitledWindow(game, title).isEmpty(); }, 10s, 100ms);
  }

  // Opens the help from its caption, reads its second line and closes it.
  static TSpan HelpLine(TVornask& game, const QString& title) {
    game.ClickAt(HelpCaption);
    game.MouseMove({1, 1});
    const QString help = WaitForWindow(game, title);
    EXPECT_FALSE(help.isEmpty()) << "no help window titled " << title.toStdString();
    if (help.isEmpty()) return {};
    EXPECT_EQ(TitleOf(help), title);
    TSpan line;
    WaitUntil([&] { return !(line = SecondLineSpan(e2e::Screenshot().copy(e2e::WindowGeometry(help)))).Empty(); },
              5s);
    game.MouseMove(e2e::WindowGeometry(help).topLeft() + QPoint(300, 525));  // "Enough..."
    game.Click();
    game.MouseMove({1, 1});
    EXPECT_TRUE(WaitForNoWindow(game, title));
    return line;
  }

  static const TLooks& English() {
    static std::optional<TLooks> looks;
    if (!looks) {
      TVornask game;
      Launch(game, {{"LANG", "C.UTF-8"}, {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
      looks = TLooks{CaptionSpan(game.Grab(StatusBar)), HelpLine(game, "Help")};
    }
    return *looks;
  }
};

TEST_P(LanguageE2E, EveryWindowSpeaksTheLanguage) {
  const TLanguage& language = GetParam();
  const TLooks english = English();
  ASSERT_FALSE(english.Caption.Empty());
  ASSERT_FALSE(english.HelpLine.Empty());

  TVornask game;
  Launch(game, language.Environment);
  EXPECT_EQ(TitleOf(game.Window()), "Vornask");

  // The status caption: another text than "READY", still centred on the bar.
  const TSpan caption = CaptionSpan(game.Grab(StatusBar));
  EXPECT_NE(caption.Width(), english.Caption.Width());
  EXPECT_NEAR(caption.Middle2(), english.Caption.Middle2(), 3);

  // The settings dialog, and from its first colour box's "Custom..." Qt's
  // colour chooser, both under their translated titles.
  game.ClickAt(StatusCaption);
  game.MouseMove({1, 1});
  const QString settings = WaitForWindow(game, QString::fromUtf8(language.Settings));
  ASSERT_FALSE(settings.isEmpty()) << "no settings dialog titled " << language.Settings;
  EXPECT_EQ(TitleOf(settings), QString::fromUtf8(language.Settings));
  for (int i = 0; i < 4; ++i) KeyTo(settings, {"Tab"});  // Apply, OK, Cancel, Default, the first colour box
  KeyTo(settings, {"Home"});
  const QString chooser = WaitForWindow(game, QString::fromUtf8(language.ChooseColour));
  ASSERT_FALSE(chooser.isEmpty()) << "no colour chooser titled " << language.ChooseColour;
  KeyTo(chooser, {"Escape"});
  ASSERT_TRUE(WaitForNoWindow(game, QString::fromUtf8(language.ChooseColour)));
  KeyTo(settings, {"Escape"});
  ASSERT_TRUE(WaitForNoWindow(game, QString::fromUtf8(language.Settings)));

  // The help: its title, and a first line of another width, centred as the
  // English one.
  const TSpan line = HelpLine(game, QString::fromUtf8(language.Help));
  ASSERT_FALSE(line.Empty());
  EXPECT_NE(line.Width(), english.HelpLine.Width());
  EXPECT_NEAR(line.Middle2(), english.HelpLine.Middle2(), 3);

  // A short game, paused and ended: the name prompt.
  game.Key("space");
  game.Key("Right Down");
  QThread::msleep(400);
  game.Key("Escape");
  game.Key("Escape");
  const QString prompt = WaitForWindow(game, QString::fromUtf8(language.Prompt));
  ASSERT_FALSE(prompt.isEmpty()) << "no name prompt titled " << language.Prompt;
  KeyTo(prompt, {"Escape"});
  EXPECT_TRUE(WaitForNoWindow(game, QString::fromUtf8(language.Prompt)));
}

// A session's locale variables; LC_ALL and LC_MESSAGES empty, so neither
// overrides LANG.
QMap<QString, QString> Session(const char* lang, const char* language) {
  return {{"LANG", QString::fromLatin1(lang)}, {"LANGUAGE", QString::fromLatin1(language)},
          {"LC_ALL", ""}, {"LC_MESSAGES", ""}};
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageE2E,
    ::testing::Values(
        TLanguage{"German", Session("de_DE.UTF-8", "de_DE:de"), "Einstellungen", "Farbauswahl",
                  "Glückwunsch!", "Hilfe"},
        TLanguage{"French", Session("fr_FR.UTF-8", "fr_FR:fr"), "Réglages", "Sélectionner une couleur",
                  "Félicitations", "Aide"},
        TLanguage{"Spanish", Session("es_ES.UTF-8", "es_ES:es"), "Ajustes", "Selecciona color",
                  "¡Enhorabuena!", "Ayuda"},
        // LANGUAGE comes first, as on a desktop set to Spanish over a German locale.
        TLanguage{"SpanishOverGerman", Session("de_DE.UTF-8", "es:de"), "Ajustes", "Selecciona color",
                  "¡Enhorabuena!", "Ayuda"},
        // LANG alone.
        TLanguage{"GermanByLangAlone", Session("de_DE.UTF-8", ""), "Einstellungen", "Farbauswahl",
                  "Glückwunsch!", "Hilfe"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
