// The data module on a real store file: what start-up loads and puts in
// force, what shutdown writes, and a shutdown whose save fails.
#include "data/dDM.h"

#include "core/Levels.h"
#include "data/fSettings.h"
#include "tests/common/Printers.h"
#include "tests/common/TempStore.h"
#include "ui/fMain.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The table expected where the store holds nothing: ten rows named Player, with scores from 10
// down to 1.
THiscoreTable FreshTable() {
  THiscoreTable table;
  for (int k = 1; k <= HiscoreRows; ++k) table.push_back({DefaultHiscoreName, DefaultHiscoreScore(k)});
  return table;
}

// Runs the data module against a temporary store. A test may write the store file first, then
// calls Start to load it and Stop to save it; calling both again plays a restart of the program.
// The forms are built once and live through such restarts, so values left in them by the first run
// are still there in the second.
class DataModule : public ::testing::Test {
 protected:
  DataModule()
      : FSavedVelocity(CustomVelocity), FSavedAcceleration(CustomAcceleration) {
    // The main form comes first because the settings form keeps to it, and both must exist before
    // Start hands them to the data module.
    FMain = std::make_unique<TFormMain>();
    FSettings = std::make_unique<TFormSettings>(*FMain);
    CustomVelocity = DefaultCustomVelocity;
    CustomAcceleration = DefaultCustomAcceleration;
  }
  ~DataModule() override {
    // The data module goes first, while the limits of the test are still in force. Restoring the
    // globals before it would let its shutdown run with values from outside the test.
    FDM.reset();
    CustomVelocity = FSavedVelocity;
    CustomAcceleration = FSavedAcceleration;
  }

  void Start() { FDM = std::make_unique<TDM>(*FSettings, *FMain); }
  void Stop() { FDM.reset(); }

  TTempStore FStore;
  std::unique_ptr<TFormMain> FMain;
  std::unique_ptr<TFormSettings> FSettings;
  std::unique_ptr<TDM> FDM;

 private:
  std::int32_t FSavedVelocity, FSavedAcceleration;
};

TEST_F(DataModule, TheTablesLiveFromStartUpToShutdown) {
  Start();
  ASSERT_NE(HiscoresEasy, nullptr);
  ASSERT_NE(HiscoresMedium, nullptr);
  ASSERT_NE(HiscoresHard, nullptr);
  // Three different tables are needed; a shared one would pass the comparisons with fresh rows
  // below.
  EXPECT_NE(HiscoresEasy, HiscoresMedium);
  EXPECT_NE(HiscoresMedium, HiscoresHard);
  EXPECT_EQ(*HiscoresEasy, FreshTable());
  EXPECT_EQ(*HiscoresMedium, FreshTable());
  EXPECT_EQ(*HiscoresHard, FreshTable());
  Stop();
  EXPECT_EQ(HiscoresEasy, nullptr);
  EXPECT_EQ(HiscoresMedium, nullptr);
  EXPECT_EQ(HiscoresHard, nullptr);
}

TEST_F(DataModule, StartUpPutsTheStoredSettingsInForceAndHighlightsNoRow) {
  FStore.WriteIni("[Level]\nLevel=3\n");
  // A value other than -1, so that the check below can tell a reset from an index that was never
  // touched.
  FMain->FHiscoreIndex = 4;
  Start();
  EXPECT_EQ(FMain->FLevel, lvHard) << "the store is read over the defaults, then applied";
  EXPECT_EQ(FMain->FHiscoreIndex, -1);
}

TEST_F(DataModule, EachKeyOfATableFallsBackOnItsOwn) {
  // Row 3 has both keys. S5 is not a number, so that row keeps its default score of 6, the quotes
  // around Bo preserve the blanks, and $10 is read as hexadecimal 16. Keys count from 1 and the
  // vector from 0, so N3 lands in medium[2].
  FStore.WriteIni(
      "[HiscoreMedium]\nN3=Ann\nS3=77\nS5=lots\nN7=\" Bo \"\nS10=$10\n"
      "[HiscoreHard]\nN1=Cy\n");
  Start();
  THiscoreTable medium = FreshTable();
  medium[2] = {"Ann", 77};
  medium[6].Name = " Bo ";
  medium[9].Score = 16;
  EXPECT_EQ(*HiscoresMedium, medium);
  THiscoreTable hard = FreshTable();
  hard[0].Name = "Cy";
  EXPECT_EQ(*HiscoresHard, hard);
  EXPECT_EQ(*HiscoresEasy, FreshTable());
}

// The stored limits are kept as text so that the table can also hold values that are not numbers.
struct TLimitsCase {
  const char* Velocity;
  const char* Acceleration;
  std::int32_t ExpectedVelocity, ExpectedAcceleration;
};

void PrintTo(const TLimitsCase& c, std::ostream* os) { *os << c.Velocity << ", " << c.Acceleration; }

class DataModuleLimits : public DataModule, public ::testing::WithParamInterface<TLimitsCase> {};

TEST_P(DataModuleLimits, StoredCustomLimitsAreBroughtIntoTheirRanges) {
  FStore.WriteIni(QByteArray("[Level]\nCustomVelocity=") + GetParam().Velocity +
                  "\nCustomAcceleration=" + GetParam().Acceleration + "\n");
  Start();
  EXPECT_EQ(CustomVelocity, GetParam().ExpectedVelocity);
  EXPECT_EQ(CustomAcceleration, GetParam().ExpectedAcceleration);
}

// Velocity is held to 5 through 100 and acceleration to 1 through 100. 65541 and 65537 are 65536
// plus 5 and plus 1: cut to 16 bits they would look like valid small limits, yet they must become
// 100. Text that is no number, or is empty, gives the defaults 30 and 5 instead of a range end.
INSTANTIATE_TEST_SUITE_P(Table, DataModuleLimits,
                         ::testing::Values(TLimitsCase{"50", "50", 50, 50},
                                           TLimitsCase{"5", "1", 5, 1},
                                           TLimitsCase{"100", "100", 100, 100},
                                           TLimitsCase{"101", "101", 100, 100},
                                           TLimitsCase{"4", "0", 5, 1},
                                           TLimitsCase{"-30", "-5", 5, 1},
                                           TLimitsCase{"2147483647", "2147483647", 100, 100},
                                           TLimitsCase{"-2147483648", "-2147483648", 5, 1},
                                           TLimitsCase{"65541", "65537", 100, 100},
                                           TLimitsCase{"junk", "", 30, 5}));

TEST_F(DataModule, TheFirstRunWritesEveryKey) {
  // Nothing was written to the store beforehand, so each value found below is a default that the
  // shutdown put there.
  Start();
  Stop();
  FStore.ReopenFromCopy();
  QSettings ini(FStore.IniPath(), QSettings::IniFormat);
  EXPECT_EQ(ini.childGroups(),
            (QStringList{"GUI", "HiscoreEasy", "HiscoreHard", "HiscoreMedium", "Level"}));

  ini.beginGroup("GUI");
  // Colours are stored as decimal numbers and switches as 1, all compared as text to pin down the
  // stored form as well as the value.
  const struct {
    const char* Key;
    const char* Value;
  } gui[] = {{"BackgroundColor", "0"}, {"ForegroundColor", "65535"}, {"ShadowColor", "16777215"},
             {"HotColor", "255"},      {"LineColor", "16711680"},   {"CycleColors", "1"},
             {"Sound", "1"}};
  EXPECT_EQ(ini.childKeys().size(), 7);
  for (const auto& key : gui) EXPECT_EQ(ini.value(key.Key).toString(), key.Value) << key.Key;
  ini.endGroup();

  ini.beginGroup("Level");
  EXPECT_EQ(ini.childKeys().size(), 3);
  EXPECT_EQ(ini.value("Level").toString(), "2");
  EXPECT_EQ(ini.value("CustomVelocity").toString(), "30");
  EXPECT_EQ(ini.value("CustomAcceleration").toString(), "5");
  ini.endGroup();

  for (const char* section : {"HiscoreEasy", "HiscoreMedium", "HiscoreHard"}) {
    ini.beginGroup(section);
    // Ten names and ten scores. Score k is 11 - k, so S1 is 10 and S10 is 1.
    EXPECT_EQ(ini.childKeys().size(), 20) << section;
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(ini.value(QString("N%1").arg(k)).toString(), "Player") << section << k;
      EXPECT_EQ(ini.value(QString("S%1").arg(k)).toString(), QString::number(11 - k)) << section << k;
    }
    ini.endGroup();
  }
  EXPECT_EQ(ini.status(), QSettings::NoError);
}

TEST_F(DataModule, NamesAndScoresComeBackAfterARestart) {
  Start();
  // The names cover what a text store can easily lose: blanks at both ends, an empty name, and the
  // characters that have a meaning in an INI file. The rows are the first, a middle and the last
  // one, and one score is negative.
  InsertHiscore(*HiscoresEasy, "  Ann  ", 500, 0);
  InsertHiscore(*HiscoresMedium, "", 7, 3);
  InsertHiscore(*HiscoresHard, "Bo; [x] = \"y\"", -3, 9);
  // Copies, because Stop frees the tables and sets the three pointers to null.
  const THiscoreTable easy = *HiscoresEasy, medium = *HiscoresMedium, hard = *HiscoresHard;
  Stop();
  FStore.ReopenFromCopy();
  Start();
  EXPECT_EQ(*HiscoresEasy, easy);
  EXPECT_EQ(*HiscoresMedium, medium);
  EXPECT_EQ(*HiscoresHard, hard);
}

TEST_F(DataModule, ShutdownOverADamagedStoreWritesAGoodOne) {
  const char junk[] = "\x89PNG\r\n\x1a\n[GUI\n\0\0\0\xff\xfe\n[HiscoreEasy]\nN1=Ann\nS1=99\n";
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end. The 1 subtracted leaves out the terminator that the compiler adds.
  FStore.WriteIni(QByteArray(junk, sizeof junk - 1));
  Start();
  EXPECT_EQ((*HiscoresEasy)[0], (THiscoreEntry{"Ann", 99})) << "what can be read is read";
  Stop();
  EXPECT_TRUE(FStore.Reports.isEmpty()) << FStore.Reports.join("\n").toStdString();
  FStore.ReopenFromCopy();
  QSettings ini(FStore.IniPath(), QSettings::IniFormat);
  // Seven GUI keys, three level keys and twenty for each of three tables make 70. A leftover from
  // the damaged content would raise the count.
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20);
  EXPECT_EQ(ini.status(), QSettings::NoError);
  EXPECT_EQ(ini.value("HiscoreEasy/N1").toString(), "Ann");
}

// A store that the program wrote before its store had a reader and writer of
// its own (Qt's QSettings kept it then), from a hand-written file with names
// that need quotes and escapes. It reads back with the same names, scores
// and settings, and the next shutdown writes it again byte for byte.
const char HandWritten[] =
    "[HiscoreEasy]\n"
    "N1=\"Smith, John\"\n"
    "S1=500\n"
    "N2=@@at\n"
    "S2=400\n"
    "N3=\"a\\\\b \\\"q\\\"\"\n"
    "N4=Gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83\n"
    "N5=\" lead\"\n"
    "N6=\"tab\\there\"\n"
    "N7=\"x;y=z\"\n"
    "N8=\n"
    "[Level]\n"
    "Level=0\n"
    "CustomVelocity=55\n"
    "[GUI]\n"
    "BackgroundColor=$FF00000F\n"
    "LineColor=0x10\n";

// What both inputs must turn into. Keys are sorted as text, so N10 stands before N2. $FF00000F
// becomes -16777201, its value as a signed 32-bit number, and 0x10 becomes 16. Quotes stay only
// where the text needs them, as with a comma or a leading blank, and keys absent from the
// hand-written file appear with their defaults.
const char WrittenByQSettings[] =
    "[GUI]\n"
    "BackgroundColor=-16777201\n"
    "CycleColors=1\n"
    "ForegroundColor=65535\n"
    "HotColor=255\n"
    "LineColor=16\n"
    "ShadowColor=16777215\n"
    "Sound=1\n"
    "\n"
    "[HiscoreEasy]\n"
    "N1=\"Smith, John\"\n"
    "N10=Player\n"
    "N2=@@at\n"
    "N3=a\\\\b \\\"q\\\"\n"
    "N4=Gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83\n"
    "N5=\" lead\"\n"
    "N6=tab\\there\n"
    "N7=\"x;y=z\"\n"
    "N8=\n"
    "N9=Player\n"
    "S1=500\n"
    "S10=1\n"
    "S2=400\n"
    "S3=8\n"
    "S4=7\n"
    "S5=6\n"
    "S6=5\n"
    "S7=4\n"
    "S8=3\n"
    "S9=2\n"
    "\n"
    "[HiscoreHard]\n"
    "N1=Player\n"
    "N10=Player\n"
    "N2=Player\n"
    "N3=Player\n"
    "N4=Player\n"
    "N5=Player\n"
    "N6=Player\n"
    "N7=Player\n"
    "N8=Player\n"
    "N9=Player\n"
    "S1=10\n"
    "S10=1\n"
    "S2=9\n"
    "S3=8\n"
    "S4=7\n"
    "S5=6\n"
    "S6=5\n"
    "S7=4\n"
    "S8=3\n"
    "S9=2\n"
    "\n"
    "[HiscoreMedium]\n"
    "N1=Player\n"
    "N10=Player\n"
    "N2=Player\n"
    "N3=Player\n"
    "N4=Player\n"
    "N5=Player\n"
    "N6=Player\n"
    "N7=Player\n"
    "N8=Player\n"
    "N9=Player\n"
    "S1=10\n"
    "S10=1\n"
    "S2=9\n"
    "S3=8\n"
    "S4=7\n"
    "S5=6\n"
    "S6=5\n"
    "S7=4\n"
    "S8=3\n"
    "S9=2\n"
    "\n"
    "[Level]\n"
    "CustomAcceleration=5\n"
    "CustomVelocity=55\n"
    "Level=0\n";

TEST_F(DataModule, AStoreWrittenByQSettingsReadsBackAndIsWrittenAgainByteForByte) {
  // The first round shows that the hand-written file is brought into the stored form, the second
  // that a file already in that form comes out unchanged.
  for (const char* content : {HandWritten, WrittenByQSettings}) {
    FStore.WriteIni(content);
    Start();
    EXPECT_EQ(FMain->FLevel, lvCustom);
    EXPECT_EQ(CustomVelocity, 55);
    EXPECT_EQ(FMain->FLineColor, 16);
    // The store doubles a leading @, so @@at reads back as @at. The literal is split before the e
    // because a hexadecimal escape would otherwise take that letter as another digit.
    const std::vector<std::string> names = {"Smith, John", "@at", "a\\b \"q\"", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83",
                                            " lead", "tab\there", "x;y=z", ""};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ((*HiscoresEasy)[i].Name, names[i]) << "row " << i;
    EXPECT_EQ((*HiscoresEasy)[0].Score, 500);
    // Ends this round before the next file is written. Left running, the old module would still be
    // alive while the next Start builds its successor, and would save over the store afterwards.
    Stop();
    EXPECT_EQ(FStore.ReadIni(), QByteArray(WrittenByQSettings)) << "from " << content;
  }
  EXPECT_TRUE(FStore.Reports.isEmpty()) << FStore.Reports.join("\n").toStdString();
}

// The shutdown saves once: a save already made (by the exit handler, when
// the display went away) is not made again by the destruction that follows.
TEST_F(DataModule, TheSettingsAndTablesAreSavedOnce) {
  Start();
  (*HiscoresEasy)[0] = {"First", 50};
  EXPECT_TRUE(FDM->SaveAtEnd());
  const QByteArray first = FStore.ReadIni();
  // N10 follows N1 directly because keys are sorted as text, so this also shows that only the
  // first row changed its name.
  EXPECT_TRUE(first.contains("N1=First\nN10=Player")) << first.constData();
  (*HiscoresEasy)[0] = {"Second", 60};
  // The row was changed after the save, so a second save would put Second into the file and the
  // comparison would fail.
  Stop();
  EXPECT_EQ(FStore.ReadIni(), first);
}

// The store's folder cannot be created (it would lie below a regular file):
// the one save of the shutdown fails and is reported once.
TEST_F(DataModule, AFailedShutdownSaveIsReportedOnce) {
  Start();
  QFile blocker(FStore.Directory() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Switched only after Start, so that loading uses the ordinary folder and just the save meets
  // the impossible one.
  TTempStore::UseDirectory(FStore.Directory() + "/file/below");
  Stop();
  EXPECT_EQ(FStore.Reports.size(), 1) << FStore.Reports.join("\n").toStdString();
  EXPECT_EQ(HiscoresEasy, nullptr) << "the tables are freed all the same";
}

}  // namespace
