// The tone's module, as the game finds and loads it: beside the program
// first, then in the package's place; a missing or broken module leaves the
// game silent, with one warning, and never in the way. It loads on the
// thread that asks for it, there and then.
#include "tone/Tone.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Warnings;

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg && message.contains("tone module")) Warnings << message;
}

struct ModuleCase {
  const char* name;
  QStringList (*candidates)(const QTemporaryDir& scratch);
  bool ready;
  const char* warning;  // a part of the one warning; null for none
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

QString Missing(const QTemporaryDir& scratch) { return scratch.filePath("vornask-tone.so"); }

// A file by the module's name that is no library.
QString NotALibrary(const QTemporaryDir& scratch) {
  const QString path = scratch.filePath("broken/vornask-tone.so");
  QDir().mkpath(scratch.filePath("broken"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write("not a module\n");
  return path;
}

class ToneModule : public ::testing::TestWithParam<ModuleCase> {
 protected:
  void SetUp() override {
    Warnings.clear();
    FPrevious = qInstallMessageHandler(KeepWarnings);
  }
  void TearDown() override { qInstallMessageHandler(FPrevious); }

  QTemporaryDir scratch;
  QtMessageHandler FPrevious = nullptr;
};

TEST_P(ToneModule, LoadsTheFirstThatWorksOrStaysSilentWithOneWarning) {
  TTone tone(nullptr, GetParam().candidates(scratch));
  EXPECT_FALSE(tone.Ready());  // nothing is loaded before it is asked for
  tone.Load();
  EXPECT_EQ(tone.Ready(), GetParam().ready);  // loaded by the call itself
  // Bursts and loads after it: never a crash, never a second warning.
  tone.Load();
  for (int i = 0; i < 3; ++i) tone.Play(440, 20);
  QCoreApplication::processEvents();
  const QStringList& warnings = Warnings;
  if (GetParam().warning) {
    ASSERT_EQ(warnings.size(), 1) << warnings.join("\n").toStdString();
    EXPECT_TRUE(warnings[0].contains(GetParam().warning)) << warnings[0].toStdString();
  } else {
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ToneModule,
    ::testing::Values(
        ModuleCase{"BesideTheProgram", [](const QTemporaryDir&) { return TTone::ModuleCandidates(); },
                   true, nullptr},
        ModuleCase{"AfterAMissingOne",
                   [](const QTemporaryDir& s) { return QStringList{Missing(s)} + TTone::ModuleCandidates(); },
                   true, nullptr},
        ModuleCase{"AfterABrokenOne",
                   [](const QTemporaryDir& s) {
                     return QStringList{NotALibrary(s)} + TTone::ModuleCandidates();
                   },
                   true, nullptr},
        ModuleCase{"Nowhere", [](const QTemporaryDir& s) { return QStringList{Missing(s)}; }, false,
                   "not found in"},
        ModuleCase{"OnlyABrokenOne", [](const QTemporaryDir& s) { return QStringList{NotALibrary(s)}; },
                   false, "vornask-tone.so"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToneModulePlaces, BesideTheProgramThenThePackagesPlace) {
  const QString program = QCoreApplication::applicationDirPath();
  EXPECT_EQ(TTone::ModuleCandidates(),
            (QStringList{program + "/vornask-tone.so",
                         QDir::cleanPath(program + "/../lib/games/vornask/vornask-tone.so")}));
}

TEST(ToneModulePlaces, APlayBeforeTheLoadLoadsIt) {
  TTone tone;
  tone.Play(440, 20);
  EXPECT_TRUE(tone.Ready());
}

}  // namespace
