// The store's typed reads and writes on a real INI file in a temporary
// directory: what each kind of stored text reads as, that names come back
// unchanged, and what happens when the file is damaged or cannot be written.
#include "data/Store.h"
#include "tests/common/NotAFile.h"

#include "data/dDM.h"

#include "tests/common/Modal.h"
#include "tests/common/TempStore.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Most tests below read and write through this constant, while the INI text they lay down by hand
// spells the section out. The two spellings have to stay the same, or the reads would find nothing
// and give their defaults.
const QString Section = "HiscoreEasy";

// --- integers ---------------------------------------------------------------

struct TIntegerCase {
  const char* Line;  // the key's line in the file, as a hand or another program wrote it
  std::int32_t Expected;
};

// No row of the table stores 77, so a result of 77 can only mean that the stored text was refused.
// A default such as 12 would hide a reader that takes the leading digits of "12abc".
constexpr std::int32_t Default = 77;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints. A failing row then shows the line of the file instead of the raw bytes of the
// struct.
void PrintTo(const TIntegerCase& c, std::ostream* os) { *os << c.Line; }

class StoreReadInteger : public ::testing::TestWithParam<TIntegerCase> {};

// Each row becomes a file with one section and one line. For "S1=$ff00000f" the digits are the
// 32-bit pattern 0xFF00000F, 4278190095 unsigned, which as a signed number is 4278190095 -
// 4294967296 = -16777201.
TEST_P(StoreReadInteger, ReadsStoredTextByTheIntegerRules) {
  TTempStore store;
  store.WriteIni(QByteArray("[HiscoreEasy]\n") + GetParam().Line + "\n");
  TStore s;
  EXPECT_EQ(s.ReadInteger(Section, "S1", Default), GetParam().Expected) << GetParam().Line;
}

// Decimal text must fit the signed range, so 2147483648 gives the default, while hexadecimal text
// after $ or 0x may use the full 32 bits, so $80000000 is INT32_MIN and 0xFFFFFFFF is -1. Leading
// zeros do not count towards the width, and a sign goes only with decimal digits: "-$10" and
// "0x-1" are refused. Text is taken whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreReadInteger,
    ::testing::Values(
        TIntegerCase{"S1=42", 42}, TIntegerCase{"S1=0", 0}, TIntegerCase{"S1=-16777201", -16777201},
        TIntegerCase{"S1=+7", 7}, TIntegerCase{"S1=007", 7}, TIntegerCase{"S1=\" 12 \"", 12},
        TIntegerCase{"S1=2147483647", 2147483647}, TIntegerCase{"S1=-2147483648", INT32_MIN},
        TIntegerCase{"S1=$FF", 255}, TIntegerCase{"S1=$ff00000f", -16777201},
        TIntegerCase{"S1=0x10", 16}, TIntegerCase{"S1=0X1f", 31},
        TIntegerCase{"S1=0xFFFFFFFF", -1}, TIntegerCase{"S1=$80000000", INT32_MIN},
        TIntegerCase{"S1=0x000000000000002A", 42},
        // Out of 32 bits.
        TIntegerCase{"S1=2147483648", Default}, TIntegerCase{"S1=-2147483649", Default},
        TIntegerCase{"S1=99999999999999999999999999", Default},
        TIntegerCase{"S1=0x100000000", Default}, TIntegerCase{"S1=$FFFFFFFFFFFFFFFFFF", Default},
        // Not a number.
        TIntegerCase{"S1=", Default}, TIntegerCase{"S1=abc", Default},
        TIntegerCase{"S1=12abc", Default}, TIntegerCase{"S1=1.5", Default},
        TIntegerCase{"S1=1e3", Default}, TIntegerCase{"S1=$", Default},
        TIntegerCase{"S1=0x", Default}, TIntegerCase{"S1=-$10", Default},
        TIntegerCase{"S1=0x-1", Default}, TIntegerCase{"S1=--5", Default},
        TIntegerCase{"S1=- 5", Default}, TIntegerCase{"S1=true", Default},
        TIntegerCase{"S1=\xd9\xa4\xd9\xa2", Default},  // Arabic-Indic digits
        // Values of another kind than text.
        TIntegerCase{"S1=@ByteArray(42)", Default}, TIntegerCase{"S1=4,2", Default},
        TIntegerCase{"S1=@Variant(\\0\\0\\0\\x2\\0\\0\\0*)", Default},
        // Missing, or under another key.
        TIntegerCase{"S2=5", Default}, TIntegerCase{"S10=5", Default}));

// A plain TEST may share the name of the fixture, because the parameterized tests are registered
// under "Table/StoreReadInteger" and so form another suite.
TEST(StoreReadInteger, MissingFileAndSectionGiveTheDefault) {
  TTempStore store;
  TStore s;
  EXPECT_EQ(s.ReadInteger("Level", "Level", 2), 2);
  EXPECT_FALSE(store.IniExists()) << "a load writes nothing";
}

// --- booleans ---------------------------------------------------------------

struct TBoolCase {
  const char* Value;
  // Three outcomes are needed because text that is no number must follow the caller's default,
  // whichever that is.
  int Expected;  // 0 false, 1 true, -1 the default
};

void PrintTo(const TBoolCase& c, std::ostream* os) { *os << '"' << c.Value << '"'; }

class StoreReadBool : public ::testing::TestWithParam<TBoolCase> {};

// The text goes through the same number forms as an integer: "$0" is false and "0x10", which is
// 16, is true. The words "true" and "false" are not numbers and so give the default.
TEST_P(StoreReadBool, AnyNonZeroNumberIsTrueAndTextGivesTheDefault) {
  TTempStore store;
  store.WriteIni(QByteArray("[GUI]\nSound=") + GetParam().Value + "\n");
  TStore s;
  // Both defaults are tried on each value. With one alone, a stored 0 could not be told from a
  // refused text when the default is false, nor a stored 1 when it is true.
  for (bool def : {false, true}) {
    const bool expected = GetParam().Expected < 0 ? def : GetParam().Expected == 1;
    EXPECT_EQ(s.ReadBool("GUI", "Sound", def), expected)
        << "value " << GetParam().Value << ", default " << def;
  }
}

// 4294967296 is 2 to the power of 32, whose low 32 bits are all zero. A reader that cut it down to
// 32 bits would answer false; the row wants it refused as out of range.
INSTANTIATE_TEST_SUITE_P(Table, StoreReadBool,
                         ::testing::Values(TBoolCase{"0", 0}, TBoolCase{"1", 1}, TBoolCase{"2", 1},
                                           TBoolCase{"-1", 1}, TBoolCase{"$0", 0},
                                           TBoolCase{"0x10", 1}, TBoolCase{"true", -1},
                                           TBoolCase{"false", -1}, TBoolCase{"yes", -1},
                                           TBoolCase{"", -1}, TBoolCase{"4294967296", -1},
                                           TBoolCase{"@ByteArray(1)", -1}));

// --- writing ----------------------------------------------------------------

TEST(StoreWrite, WritesIntegersAsDecimalAndBooleansAsZeroOrOne) {
  TTempStore store;
  {
    TStore s;
    // A colour is stored as a signed number, so this negative value has to appear in the file with
    // its minus sign and not as 4278190095.
    s.WriteInteger("GUI", "BackgroundColor", -16777201);
    s.WriteInteger("GUI", "HotColor", 255);
    s.WriteBool("GUI", "CycleColors", true);
    s.WriteBool("GUI", "Sound", false);
    s.WriteInteger("Level", "Level", INT32_MIN);
    EXPECT_TRUE(s.Save());
  }
  const QByteArray ini = store.ReadIni();
  // The line breaks inside the searched texts pin whole lines: "\nSound=0\n" would not be found in
  // "Sound=01" or "Sound=0.0". They also fix the line ending as a bare newline.
  EXPECT_TRUE(ini.contains("[GUI]\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("\nBackgroundColor=-16777201\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("\nHotColor=255\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("\nCycleColors=1\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("\nSound=0\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("[Level]\nLevel=-2147483648\n")) << ini.constData();
  EXPECT_TRUE(store.Reports.isEmpty());
}

// Only Sound is written here. LineColor, in the same section, and Other/Key, in a section the test
// does not write to, have to come through the save untouched.
TEST(StoreWrite, KeepsTheOtherKeysOfTheFile) {
  TTempStore store;
  store.WriteIni("[GUI]\nSound=0\nLineColor=5\n[Other]\nKey=x\n");
  {
    TStore s;
    s.WriteBool("GUI", "Sound", true);
    EXPECT_TRUE(s.Save());
  }
  // The reads below must show what is on the disk. Within one process Qt shares the contents of a
  // settings file between QSettings objects on the same path, which could hide a value that had
  // not reached the file.
  store.ReopenFromCopy();
  TStore s;
  EXPECT_TRUE(s.ReadBool("GUI", "Sound", false));
  EXPECT_EQ(s.ReadInteger("GUI", "LineColor", 0), 5);
  EXPECT_EQ(s.ReadString("Other", "Key", ""), "x");
}

// The new file takes the old one's place, its permissions, and the place a
// link points to (the link stays a link).
TEST(StoreWrite, KeepsTheFilesPermissionsAndALinkToIt) {
  TTempStore store;
  // The real file lives in a directory of its own, so it can be reached only through the link at
  // the store's path or by its full name.
  QTemporaryDir elsewhere;
  const QString real = elsewhere.filePath("dotfiles.ini");
  {
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GUI]\nSound=0\n");
  }
  // Owner-only rights differ from the 0644 that a newly created file gets under the common umask
  // of 022, so a save that dropped the old rights would show.
  ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
  // Making a link does not create the folders above it, so the store's folder has to exist first.
  QDir().mkpath(store.Directory() + "/Kelvadyne");
  ASSERT_TRUE(QFile::link(real, store.IniPath()));
  // The rights are read back instead of reusing the flags set above, since Qt also reports the
  // ReadUser and WriteUser flags for the current user, and a comparison with the two owner flags
  // alone would fail.
  const QFile::Permissions permissions = QFileInfo(real).permissions();
  {
    TStore s;
    s.WriteBool("GUI", "Sound", true);
    EXPECT_TRUE(s.Save());
  }
  // Renaming a new file onto the link's own path would put a regular file there and leave the
  // target old. This check and the read of the target below catch the two halves of that.
  EXPECT_TRUE(QFileInfo(store.IniPath()).isSymLink());
  EXPECT_EQ(QFileInfo(real).permissions(), permissions);
  QFile file(real);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Sound=1"));
}

// The store goes out of scope with a pending write. Its destruction must not save: the file has to
// be absent altogether, not just lack the key.
TEST(StoreWrite, NothingReachesTheFileWithoutSave) {
  TTempStore store;
  {
    TStore s;
    s.WriteInteger("Level", "Level", 3);
  }
  EXPECT_FALSE(store.IniExists());
}

// --- names ------------------------------------------------------------------

class StoreNames : public ::testing::TestWithParam<QString> {};

// "Player" is the default of the read and is no row of the table, so a lost name cannot pass for a
// kept one. This matters most for the empty name, which must come back empty and not as the
// default.
TEST_P(StoreNames, ComeBackUnchangedAfterARestart) {
  TTempStore store;
  {
    TStore s;
    s.WriteString(Section, "N1", GetParam());
    s.WriteInteger(Section, "S1", 5);
    EXPECT_TRUE(s.Save());
  }
  store.ReopenFromCopy();
  TStore s;
  EXPECT_EQ(s.ReadString(Section, "N1", "Player"), GetParam());
  EXPECT_EQ(s.ReadInteger(Section, "S1", 0), 5) << "the name must not spill into the next key";
}

// The rows gather what means something in an INI file or to Qt's reader: outer blanks, separators,
// comment and section marks, backslashes, quotes, list commas, the @ prefix, percent escapes and
// line breaks. The literal is split before "e" because e is a hexadecimal digit and would
// otherwise become part of the \x9f escape. The smiling face lies beyond 16 bits and takes two
// QChars.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreNames,
    ::testing::Values(QString("Yet another Hero"), QString(""), QString("  leading"),
                      QString("trailing  "), QString(" both "), QString("   "),
                      QString("a=b"), QString("=x"), QString("x;y"), QString(";first"),
                      QString("#first"), QString("[HiscoreHard]"), QString("]"),
                      QString("back\\slash"), QString("\\"), QString("end\\"),
                      QString("\"quoted\""), QString("\""), QString("'single'"),
                      QString("a,b"), QString("a, b"), QString(","), QString("@ByteArray(x)"),
                      QString("@"), QString("@@"), QString("%41%"), QString("tab\there"),
                      QString("two\nlines"), QString("S1=99"), QString("42"), QString("true"),
                      QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83 \xf0\x9f\x98\x80"),
                      QString::fromUtf8("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"),
                      QString(255, QChar('W')), QString(10000, QChar(u'\x00e9'))));

// --- text written by hand or by another program ------------------------------

struct TTextCase {
  const char* Line;      // the key's line in the file
  const char* Expected;  // nullptr: the default
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.Line; }

class StoreReadText : public ::testing::TestWithParam<TTextCase> {};

// Qt's reader takes an unquoted comma for a list; a name is text all the same.
TEST_P(StoreReadText, ReadsTheValueAsWritten) {
  TTempStore store;
  // The line under test stands between two good keys, so a value that runs on into the next line,
  // or disturbs the one before, fails the reads of N1 and S2.
  store.WriteIni(QByteArray("[HiscoreEasy]\nN1=Ann\n") + GetParam().Line + "\nS2=5\n");
  TStore s;
  const QString expected = GetParam().Expected ? QString::fromUtf8(GetParam().Expected) : "Player";
  EXPECT_EQ(s.ReadString(Section, "N2", "Player"), expected);
  EXPECT_EQ(s.ReadString(Section, "N1", "Player"), "Ann");
  EXPECT_EQ(s.ReadInteger(Section, "S2", 0), 5);
}

// Blanks outside the value go and those inside stay: "  Smith ,  John  " reads as "Smith ,  John".
// An unquoted semicolon starts a comment, quotes around a part are dropped, and a doubled @ at the
// start stands for one. A value that begins as another kind, such as @ByteArray(Bob), gives the
// default even when a comma follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreReadText,
    ::testing::Values(
        TTextCase{"N2=Smith, John", "Smith, John"}, TTextCase{"N2=Smith,John", "Smith,John"},
        TTextCase{"N2=a, b,  c", "a, b,  c"}, TTextCase{"N2=  Smith ,  John  ", "Smith ,  John"},
        TTextCase{"N2=Smith, John ; a comment", "Smith, John"}, TTextCase{"N2=,", ","},
        TTextCase{"N2=Smith,", "Smith,"}, TTextCase{"N2=,John", ",John"},
        TTextCase{"N2=\"Smith, John\"", "Smith, John"}, TTextCase{"N2=\"Smith\", John", "Smith, John"},
        TTextCase{"N2=Gr\xc3\xbc\xc3\x9f" "e, Welt", "Gr\xc3\xbc\xc3\x9f" "e, Welt"},
        TTextCase{"N2=@@at, sign", "@at, sign"}, TTextCase{"N2=Ann", "Ann"},
        TTextCase{"n2=Smith, John", "Smith, John"},
        // Values of another kind than text.
        TTextCase{"N2=@ByteArray(Bob)", nullptr}, TTextCase{"N2=@ByteArray(Bob), x", nullptr},
        TTextCase{"N2=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\aQPointF\\0@\\0\\0\\0\\0\\0\\0\\0)", nullptr},
        TTextCase{"N2=@Invalid()", nullptr},
        // Missing.
        TTextCase{"N3=Smith, John", nullptr}));

// A name that was written by hand survives the load and save of a run.
TEST(StoreReadText, AHandWrittenNameWithACommaIsSavedBackAsItWas) {
  TTempStore store;
  store.WriteIni("[HiscoreEasy]\nN2=Smith, John\nS2=9\n");
  THiscoreTable table;
  TDM::LoadHiscores(Section, table);
  // Keys count from 1 and rows from 0, so N2 and S2 land in row 1. N1 and S1 are missing from the
  // file, which must not shift the row.
  EXPECT_EQ(table[1], (THiscoreEntry{"Smith, John", 9}));
  EXPECT_TRUE(TDM::SaveHiscores(Section, table));
  store.ReopenFromCopy();
  THiscoreTable again;
  TDM::LoadHiscores(Section, again);
  EXPECT_EQ(again[1], (THiscoreEntry{"Smith, John", 9}));
}

// --- letter case of the names ---------------------------------------------------

struct TCaseCase {
  const char* Ini;
  std::int32_t Level;  // what Level/Level reads as
};

void PrintTo(const TCaseCase& c, std::ostream* os) { *os << c.Ini; }

class StoreLetterCase : public ::testing::TestWithParam<TCaseCase> {};

// Section and key names match in any letter case, and after a save the file
// holds only the program's spelling, with the other keys of a section spelt
// otherwise moved into it.
TEST_P(StoreLetterCase, NamesMatchInAnyCaseAndASaveLeavesOneSpelling) {
  TTempStore store;
  store.WriteIni(GetParam().Ini);
  {
    TStore s;
    EXPECT_EQ(s.ReadInteger("Level", "Level", 2), GetParam().Level);
    s.WriteInteger("Level", "Level", 0);
    s.WriteInteger("Level", "CustomVelocity", 50);
    EXPECT_TRUE(s.Save());
  }
  EXPECT_TRUE(store.Reports.isEmpty()) << store.Reports.join("\n").toStdString();
  store.ReopenFromCopy();
  // A plain QSettings shows the names as they are spelt in the file. Reading through TStore would
  // match a leftover spelling too and so could not reveal it.
  QSettings check(store.IniPath(), QSettings::IniFormat);
  QStringList keys = check.allKeys();
  keys.sort();
  // The list is exact: a leftover "level/level" would be a fifth key, and a Foreign that was not
  // moved would still stand under its old section name. Sorting makes the comparison independent
  // of the order in the file.
  EXPECT_EQ(keys, (QStringList{"GUI/Sound", "Level/CustomVelocity", "Level/Foreign", "Level/Level"}))
      << store.ReadIni().constData();
  EXPECT_EQ(check.value("Level/Level").toString(), "0");
  EXPECT_EQ(check.value("Level/CustomVelocity").toString(), "50");
  EXPECT_EQ(check.value("Level/Foreign").toString(), "x");
}

// Each file holds GUI/Sound and a Foreign key, so one expected key list fits all rows. In the
// fourth, [level] has 3 and [Level] has 1: the read gives 1, and after the save only Level/Level=0
// is left. In the second, customvelocity=9 has to give way to the written 50 instead of staying
// beside it.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreLetterCase,
    ::testing::Values(TCaseCase{"[GUI]\nSound=0\n[level]\nlevel=3\nForeign=x\n", 3},
                      TCaseCase{"[GUI]\nSound=0\n[LEVEL]\nLevel=1\ncustomvelocity=9\nForeign=x\n", 1},
                      TCaseCase{"[GUI]\nSound=0\n[Level]\nLEVEL=3\nForeign=x\n", 3},
                      // The program's own spelling goes first.
                      TCaseCase{"[GUI]\nSound=0\n[level]\nLevel=3\n[Level]\nLevel=1\nForeign=x\n", 1},
                      TCaseCase{"[GUI]\nSound=0\n[Level]\nlevel=3\nLevel=1\nForeign=x\n", 1}));

// Each default differs from the stored value, so a name that failed to match would show in the
// kind of read concerned.
TEST(StoreLetterCase, EveryKindOfReadMatchesInAnyCase) {
  TTempStore store;
  store.WriteIni("[gui]\nbackgroundcolor=$FF\nSOUND=0\n[hiscoreeasy]\nn1=Ann\n");
  TStore s;
  EXPECT_EQ(s.ReadInteger("GUI", "BackgroundColor", 0), 255);
  EXPECT_FALSE(s.ReadBool("GUI", "Sound", true));
  EXPECT_EQ(s.ReadString("HiscoreEasy", "N1", "Player"), "Ann");
}

// --- failures ---------------------------------------------------------------

// The store's path is something other than a regular file: it is never
// opened (a named pipe would block the start-up until a writer came), the
// reads give the defaults, and a save says why it cannot write there and
// leaves the thing as it was.
struct TNotAFileCase {
  const char* Name;
  // The makers return void because GoogleTest's ASSERT macros contain a bare return and compile
  // only in such functions.
  void (*Make)(const QString& path);
  const char* Reason;
};

void PrintTo(const TNotAFileCase& c, std::ostream* os) { *os << c.Name; }

using notafile::MakeDeviceLink;
using notafile::MakeFifo;
using notafile::MakeSocket;

// The folder is made with something inside, so a plain rmdir could not clear it out of the way of
// a save.
void MakeFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); }

class StoreNotAFile : public ::testing::TestWithParam<TNotAFileCase> {};

TEST_P(StoreNotAFile, ReadsGiveTheDefaultsAndASaveSaysWhy) {
  TTempStore store;
  // A pipe, a socket or a link can only be made in a folder that exists.
  QDir().mkpath(store.Directory() + "/Kelvadyne");
  GetParam().Make(store.IniPath());
  const QFileInfo before(store.IniPath());

  // Should a read open a named pipe, this opens its other end after a while,
  // so the test fails instead of hanging.
  std::atomic<bool> readerWasBlocked = false;
  // Both flags are shared between the test's thread and the watchdog, hence atomic.
  std::atomic<bool> done = false;
  // The watchdog waits at most 300 times 10 ms, about 3 seconds, and less once done is set.
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // With O_NONBLOCK, opening a pipe for writing fails at once when no reader has it open, so the
    // watchdog cannot hang itself. If a reader is stuck in its own open, this succeeds and
    // releases it.
    const int fd = ::open(QFile::encodeName(store.IniPath()).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      // An open that succeeds after the reads have finished proves nothing, as it also does on a
      // device, so it counts only while done is still unset.
      readerWasBlocked = !done;
      ::close(fd);
    }
  });
  THiscoreTable table;
  TDM::LoadHiscores(Section, table);
  std::int32_t level = 0;
  {
    TStore s;
    level = s.ReadInteger("Level", "Level", 2);
  }
  // Setting the flag before the join lets the watchdog stop early; otherwise each kind would cost
  // the full 3 seconds. The fatal assertions come after the join, because returning with the
  // thread still joinable would end the whole program.
  done = true;
  watchdog.join();
  EXPECT_FALSE(readerWasBlocked) << "a read waited on the path";
  EXPECT_EQ(level, 2);
  ASSERT_EQ(table.size(), 10u);
  EXPECT_EQ(table[0], (THiscoreEntry{"Player", 10}));

  EXPECT_FALSE(TDM::SaveHiscores(Section, table));
  // Exactly one report also shows that the load and the read before the save raised none. The
  // check is fatal because the next lines index the list.
  ASSERT_EQ(store.Reports.size(), 1);
  EXPECT_TRUE(store.Reports[0].contains(store.IniPath())) << store.Reports[0].toStdString();
  EXPECT_TRUE(store.Reports[0].contains(GetParam().Reason)) << store.Reports[0].toStdString();
  const QFileInfo after(store.IniPath());
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.isDir(), before.isDir());
  EXPECT_EQ(after.isFile(), before.isFile());
  EXPECT_EQ(after.exists(), before.exists());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreNotAFile,
    ::testing::Values(TNotAFileCase{"named pipe", MakeFifo, "not a regular file"},
                      TNotAFileCase{"socket", MakeSocket, "not a regular file"},
                      TNotAFileCase{"link to a device", MakeDeviceLink, "not a regular file"},
                      TNotAFileCase{"folder", MakeFolder, "it is a folder, not a file"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in the name of a parameterized
      // test, so "named pipe" becomes "named_pipe".
      QString name = QString::fromLatin1(info.param.Name);
      return name.replace(' ', '_').toStdString();
    });

// Things at the paths beside the store (the names its writers used for a
// new file or a lock, and the pattern of the temporary file that takes its
// place now) never stop a save or make it wait, and are left as they were.
struct TNeighbourCase {
  const char* Suffix;  // after "Vornask.ini"
  const char* Kind;
  void (*Make)(const QString& path);
};

void PrintTo(const TNeighbourCase& c, std::ostream* os) { *os << c.Kind << " at Vornask.ini" << c.Suffix; }

void MakeLinkToAFolder(const QString& path) {
  ASSERT_TRUE(QDir().mkpath(path + ".target"));
  ASSERT_TRUE(QFile::link(path + ".target", path));
}

// The target is not created, so the link is there while QFileInfo::exists, which follows links,
// says false.
void MakeDanglingLink(const QString& path) { ASSERT_TRUE(QFile::link(path + ".nowhere", path)); }

class StoreNeighbour : public ::testing::TestWithParam<TNeighbourCase> {};

TEST_P(StoreNeighbour, DoesNotStopOrHoldUpASave) {
  TTempStore store;
  store.WriteIni("[HiscoreEasy]\nN1=Ann\n");
  const QString neighbour = store.IniPath() + GetParam().Suffix;
  // The store was written first, so its folder exists by the time the neighbour is made in it.
  GetParam().Make(neighbour);
  const QFileInfo before(neighbour);
  // Two saves are made because the second starts from whatever the first left behind; a leftover
  // that blocks the next save would not show after one.
  for (const char* name : {"Bob", "Cy"}) {
    TStore s;
    s.WriteString(Section, "N1", name);
    EXPECT_TRUE(s.Save()) << store.Reports.join("\n").toStdString();
    EXPECT_EQ(TStore().ReadString(Section, "N1", "Player"), name) << "every save reaches the file";
  }
  EXPECT_TRUE(store.Reports.isEmpty()) << store.Reports.join("\n").toStdString();
  const QFileInfo after(neighbour);
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.isDir(), before.isDir());
  EXPECT_EQ(after.exists(), before.exists());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreNeighbour,
    ::testing::Values(TNeighbourCase{".saving", "folder", MakeFolder},
                      TNeighbourCase{".saving", "named pipe", MakeFifo},
                      TNeighbourCase{".saving", "dangling link", MakeDanglingLink},
                      TNeighbourCase{".saving.lock", "folder", MakeFolder},
                      TNeighbourCase{".saving.lock", "named pipe", MakeFifo},
                      TNeighbourCase{".lock", "folder", MakeFolder},
                      TNeighbourCase{".lock", "link to a folder", MakeLinkToAFolder},
                      TNeighbourCase{".XXXXXX", "folder", MakeFolder},
                      TNeighbourCase{".XXXXXX", "named pipe", MakeFifo},
                      TNeighbourCase{".tmp", "dangling link", MakeDanglingLink}));

// A write that runs out of room: the file size limit makes every write
// beyond it fail, as a full disk would.
class TFileSizeLimit {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored the
  // write fails with EFBIG instead, so the signal has to be dealt with before the limit drops.
  // Both settings hold for the whole process, so keep an object of this class alive only around
  // the save.
  explicit TFileSizeLimit(rlim_t bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit limit = FOld;
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // but could not undo a lowered hard one.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The order is the reverse of the constructor: the limit goes back up while the signal is still
  // ignored, so no write in between can end the process.
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  // A copy would put the old limit and handler back a second time, possibly in the middle of
  // another object's span.
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

// How much a failing save writes: many short keys end in one buffered write
// when the file is closed, one long name goes to the disk at once.
struct TFullDiskCase {
  int Keys;
  int NameLength;
  const char* Previous;  // the file before the save; empty: no file
};

void PrintTo(const TFullDiskCase& c, std::ostream* os) {
  *os << c.Keys << " keys of " << c.NameLength << " characters over " << (*c.Previous ? "a file" : "no file");
}

class StoreFullDisk : public ::testing::TestWithParam<TFullDiskCase> {};

// Both kinds of row pass the limit of 1024 bytes: 60 keys of 30 characters come to 9 lines of 34
// bytes and 51 of 35, 2091 in all, and the single name alone has 20000.
TEST_P(StoreFullDisk, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
  TTempStore store;
  const QByteArray previous = GetParam().Previous;
  if (!previous.isEmpty()) store.WriteIni(previous);
  bool saved = true;
  {
    TStore s;
    for (int k = 1; k <= GetParam().Keys; ++k)
      s.WriteString(Section, QString("N%1").arg(k), QString(GetParam().NameLength, QChar('x')));
    // The limit starts after the old file has been laid down and ends with the block, so neither
    // the setup nor the checks below run under it.
    TFileSizeLimit limit(1024);
    saved = s.Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(store.Reports.size(), 1);
  EXPECT_EQ(store.ReadIni(), previous);
  // Comparing the contents cannot tell an empty file from none. Where there was no file before, a
  // failed save must not leave even an empty one.
  EXPECT_EQ(store.IniExists(), !previous.isEmpty());
  // Hidden takes in names that start with a dot, and System takes in pipes, sockets and broken
  // links, which Files alone would leave out of the count.
  const QStringList left =
      QDir(store.Directory() + "/Kelvadyne").entryList(QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_EQ(left.size(), previous.isEmpty() ? 0 : 1) << left.join(", ").toStdString()
                                                     << ": no temporary file or lock is left";
}

INSTANTIATE_TEST_SUITE_P(Table, StoreFullDisk,
                         ::testing::Values(TFullDiskCase{60, 30, "[HiscoreEasy]\nN1=Ann\nS1=50\n"},
                                           TFullDiskCase{1, 20000, "[HiscoreEasy]\nN1=Ann\nS1=50\n"},
                                           TFullDiskCase{60, 30, ""},
                                           TFullDiskCase{1, 20000, ""}));

// What the report names when a save fails: the real cause, in the system's
// words where the system gives one, once.
struct TCauseCase {
  const char* Name;
  // Readies the failure in the temporary folder; returns the folder that
  // stands for $XDG_CONFIG_HOME.
  QString (*Make)(const QString& folder);
  // The report has to end with this text after a colon and before a full stop, so nothing may
  // follow the cause.
  const char* Reason;
  bool SizeLimit = false;  // the save runs under a file-size limit
};

void PrintTo(const TCauseCase& c, std::ostream* os) { *os << c.Name; }

QString BelowARegularFile(const QString& folder) {
  QFile blocker(folder + "/file");
  // The check is not an ASSERT because the function returns a string, and the fatal macros need a
  // void function.
  EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
  return folder + "/file/below";
}

// The 300 characters are one path component, above the 255 bytes that common Linux file systems
// allow, while the whole path stays far below PATH_MAX.
QString ANameOver255Characters(const QString& folder) { return folder + "/" + QString(300, 'n'); }

QString APathOverPathMax(const QString& folder) {
  // Each part has 250 characters, under the limit for one name, so only the whole length can fail.
  // From a folder of 20 characters, 16 rounds give 4036 and the 17th 4287, which ends the loop
  // beyond the 4096 of PATH_MAX.
  QString path = folder;
  while (path.size() <= 4200) path += "/" + QString(250, 'p');
  return path;
}

QString AFolderAtTheStorePath(const QString& folder) {
  QDir().mkpath(folder + "/Kelvadyne/Vornask.ini");
  return folder;
}

QString AStoreOverTheSizeLimit(const QString& folder) {
  QDir().mkpath(folder + "/Kelvadyne");
  QFile file(folder + "/Kelvadyne/Vornask.ini");
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // The long value belongs to a section the test does not write to. A save has to carry it over,
  // so the new file passes the 4096-byte limit whatever the test adds.
  file.write("[Foreign]\nKey=" + QByteArray(8000, 'f') + "\n");
  return folder;
}

class StoreFailureCause : public ::testing::TestWithParam<TCauseCase> {};

TEST_P(StoreFailureCause, TheReportNamesWhatReallyFailed) {
  TTempStore store;
  // The failure is prepared inside the temporary folder, and the store is pointed at the result
  // before any TStore is made.
  TTempStore::UseDirectory(GetParam().Make(store.Directory()));
  bool saved = true;
  {
    TStore s;
    s.WriteInteger("Level", "Level", 1);
    s.WriteString(Section, "N1", QString(3000, 'x'));
    // The optional lets only some rows run under a limit and still lifts it at the end of the
    // block. It is filled with emplace because the limit class cannot be copied.
    std::optional<TFileSizeLimit> limit;
    if (GetParam().SizeLimit) limit.emplace(4096);
    saved = s.Save();
  }
  EXPECT_FALSE(saved);
  ASSERT_EQ(store.Reports.size(), 1);
  const QString report = store.Reports[0];
  EXPECT_TRUE(report.startsWith("The settings and high scores cannot be saved to ")) << report.toStdString();
  EXPECT_TRUE(report.contains("Vornask.ini")) << report.toStdString();
  // The first two checks fix the start and the file's name; this one fixes the cause as the last
  // part, as in ": Not a directory.".
  EXPECT_TRUE(report.endsWith(QString(": %1.").arg(GetParam().Reason))) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreFailureCause,
    ::testing::Values(TCauseCase{"below a regular file", BelowARegularFile, "Not a directory"},
                      TCauseCase{"a name over 255 characters", ANameOver255Characters, "File name too long"},
                      TCauseCase{"a path over PATH_MAX", APathOverPathMax, "File name too long"},
                      TCauseCase{"a folder at the store's path", AFolderAtTheStorePath,
                                 "it is a folder, not a file"},
                      TCauseCase{"the file-size limit", AStoreOverTheSizeLimit, "File too large", true}),
    [](const auto& info) {
      QString name = QString::fromLatin1(info.param.Name);
      // The names hold blanks, a hyphen and an apostrophe, which GoogleTest does not accept in a
      // test's name, so each character other than a letter or digit becomes an underscore.
      for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = '_';
      return name.toStdString();
    });

// The store itself is larger than the limit: the new file would be cut off
// at the limit without any write failing outright (the first write is only
// short), and that cut-off file must never take the store's place.
TEST(StoreSave, AStoreLargerThanTheFileSizeLimitStaysWhole) {
  TTempStore store;
  // The new name is only three letters; it is the 8000 bytes under Foreign, carried over from the
  // old file, that exceed the 4096 allowed.
  const QByteArray previous = "[Foreign]\nKey=" + QByteArray(8000, 'f') + "\n[HiscoreEasy]\nN1=Ann\n";
  store.WriteIni(previous);
  bool saved = true;
  {
    TStore s;
    s.WriteString(Section, "N1", "Bob");
    TFileSizeLimit limit(4096);
    saved = s.Save();
  }
  EXPECT_FALSE(saved);
  ASSERT_EQ(store.Reports.size(), 1);
  EXPECT_TRUE(store.Reports[0].endsWith(": File too large.")) << store.Reports[0].toStdString();
  EXPECT_EQ(store.ReadIni(), previous);
  EXPECT_EQ(QDir(store.Directory() + "/Kelvadyne").entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "no temporary file is left";
}

TEST(StoreSave, AFailedWriteOverADamagedFileIsStillReported) {
  TTempStore store;
  // The section line lacks its closing bracket, so the old file is damaged before the save fails.
  // That earlier damage must not be taken as the explanation and keep the failed write from being
  // reported.
  store.WriteIni("[HiscoreEasy\nN1=Ann\n");
  bool saved = true;
  {
    TStore s;
    s.WriteString(Section, "N1", QString(20000, QChar('x')));
    TFileSizeLimit limit(4096);
    saved = s.Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(store.Reports.size(), 1);
}

TEST(StoreSave, ADamagedFileIsReplacedByAGoodOne) {
  TTempStore store;
  // The good key stands before the damage: a line without an equals sign, a section name that is
  // not closed, and stray bytes.
  store.WriteIni("[HiscoreEasy]\nN1=Ann\nnot a key line\n[GUI\n\x01\xff\xfe");
  {
    TStore s;
    EXPECT_EQ(s.ReadString(Section, "N1", "Player"), "Ann") << "what can be read is read";
    s.WriteString(Section, "N1", "Bob");
    s.WriteInteger(Section, "S1", 12);
    EXPECT_TRUE(s.Save());
  }
  EXPECT_TRUE(store.Reports.isEmpty()) << store.Reports.join("\n").toStdString();
  store.ReopenFromCopy();
  QSettings check(store.IniPath(), QSettings::IniFormat);
  // The two written keys are all that is left: the broken lines are not carried into the new file.
  // The status below shows that Qt reads it without a format error.
  EXPECT_EQ(check.allKeys(), (QStringList{"HiscoreEasy/N1", "HiscoreEasy/S1"}));
  EXPECT_EQ(check.status(), QSettings::NoError);
  TStore s;
  EXPECT_EQ(s.ReadString(Section, "N1", "Player"), "Bob");
  EXPECT_EQ(s.ReadInteger(Section, "S1", 0), 12);
}

// --- damaged files at start-up -----------------------------------------------

QByteArray BinaryJunk(int size) {
  // The seed is fixed and the standard defines the sequence of std::mt19937, so the junk is the
  // same at every run and a failure can be repeated.
  std::mt19937 random(20240601);
  QByteArray junk(size, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xFF);
  return junk;
}

struct TDamagedCase {
  const char* Name;
  // A null array differs from an empty one here: QByteArray() lays down no file, while
  // QByteArray("") is not null and makes a file of zero bytes.
  QByteArray Content;  // null: no file at all
  // Left unset where the damage may reach the first row itself; the test then asks only that the
  // table has its ten rows and survives a save.
  std::optional<THiscoreEntry> EasyFirst;  // what row 0 of Easy must be, if anything
  std::int32_t Level;                      // what "Level" reads as, default 2
};

void PrintTo(const TDamagedCase& c, std::ostream* os) { *os << c.Name; }

class StoreDamaged : public ::testing::TestWithParam<TDamagedCase> {};

TEST_P(StoreDamaged, StartUpStillFillsThreeTablesOfTenRowsAndShutdownSavesThem) {
  TTempStore store;
  if (!GetParam().Content.isNull()) store.WriteIni(GetParam().Content);
  THiscoreTable tables[3];
  const char* sections[3] = {"HiscoreEasy", "HiscoreMedium", "HiscoreHard"};
  for (int t = 0; t < 3; ++t) {
    TDM::LoadHiscores(sections[t], tables[t]);
    EXPECT_EQ(tables[t].size(), 10u) << sections[t];
  }
  if (GetParam().EasyFirst) {
    EXPECT_EQ(tables[0][0], *GetParam().EasyFirst);
  }
  // Rows 1 to 9 must hold the defaults in each case, with scores falling from 9 to 1: k = 2 is row
  // 1 with 11 - 2 = 9, and k = 10 is row 9 with 1.
  for (int k = 2; k <= 10; ++k)
    EXPECT_EQ(tables[0][k - 1], (THiscoreEntry{"Player", 11 - k})) << "row " << k - 1;
  {
    TStore s;
    EXPECT_EQ(s.ReadInteger("Level", "Level", 2), GetParam().Level);
    EXPECT_TRUE(s.ReadBool("GUI", "Sound", true));
    // The case with huge numbers stores 0x1FF000000 here, nine digits. Cut to 32 bits it would
    // read as 0xFF000000, so getting the default shows that it was refused.
    EXPECT_EQ(s.ReadInteger("GUI", "LineColor", 0xFF0000), 0xFF0000);
  }

  // And the shutdown that follows writes a file that reads back whole.
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(TDM::SaveHiscores(sections[t], tables[t])) << sections[t];
  EXPECT_TRUE(store.Reports.isEmpty()) << store.Reports.join("\n").toStdString();
  store.ReopenFromCopy();
  for (int t = 0; t < 3; ++t) {
    THiscoreTable again;
    TDM::LoadHiscores(sections[t], again);
    // The comparison is with what was loaded and not with a fixed text, so even a name read out of
    // damaged bytes has to survive the save unchanged.
    EXPECT_EQ(again, tables[t]) << sections[t];
  }
}

// This is what row 0 holds when the file gives neither a usable name nor a usable score.
const THiscoreEntry FreshFirst{"Player", 10};
const THiscoreEntry Ann{"Ann", 12};

// Name and score fall back separately: with huge numbers S1 is refused and becomes 10, while N1
// stays "Ann". A value cut off by the end of the file counts as far as it goes, so "S1=1" reads as
// 1 and an unclosed "Ann as Ann. The case with NUL bytes passes a length, since a conversion from
// a plain literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreDamaged,
    ::testing::Values(
        TDamagedCase{"missing", QByteArray(), FreshFirst, 2},
        TDamagedCase{"empty", QByteArray(""), FreshFirst, 2},
        TDamagedCase{"only blank lines", QByteArray("\n\n  \n\r\n"), FreshFirst, 2},
        TDamagedCase{"truncated in a value", "[HiscoreEasy]\nN1=Ann\nS1=1", THiscoreEntry{"Ann", 1}, 2},
        TDamagedCase{"truncated in a quoted value", "[Level]\nLevel=3\n[HiscoreEasy]\nS1=12\nN1=\"Ann",
                     Ann, 3},
        TDamagedCase{"truncated in a section name", "[HiscoreEasy]\nN1=Ann\nS1=12\n[Lev", Ann, 2},
        TDamagedCase{"binary junk", BinaryJunk(4096), FreshFirst, 2},
        TDamagedCase{"binary junk after good keys",
                     QByteArray("[Level]\nLevel=1\n[HiscoreEasy]\nN1=Ann\nS1=12\n") + BinaryJunk(4096),
                     std::nullopt, 1},
        TDamagedCase{"a line without '='", "[HiscoreEasy]\nN1=Ann\nno equals sign\nS1=12\n", Ann, 2},
        TDamagedCase{"wrong kinds",
                     "[HiscoreEasy]\nN1=@ByteArray(Ann)\nS1=1,2\n[Level]\nLevel=@Variant(\\0\\0)\n"
                     "[GUI]\nSound=@ByteArray(0)\nLineColor=red,green\n",
                     FreshFirst, 2},
        TDamagedCase{"huge numbers",
                     "[HiscoreEasy]\nN1=Ann\nS1=99999999999999999999999\n[Level]\nLevel=4294967298\n"
                     "[GUI]\nLineColor=0x1FF000000\n",
                     THiscoreEntry{"Ann", 10}, 2},
        TDamagedCase{"a 1 MB line of junk",
                     QByteArray("[HiscoreEasy]\nN1=Ann\n") + QByteArray(1 << 20, 'x') + "\nS1=12\n", Ann, 2},
        TDamagedCase{"a 1 MB name", QByteArray("[HiscoreEasy]\nS1=12\nN1=") + QByteArray(1 << 20, 'y') + "\n",
                     THiscoreEntry{std::string(1 << 20, 'y'), 12}, 2},
        TDamagedCase{"a 10,000-character name",
                     QByteArray("[HiscoreEasy]\nS1=12\nN1=") + QString(10000, QChar(0xe9)).toUtf8() + "\n",
                     THiscoreEntry{QString(10000, QChar(0xe9)).toStdString(), 12}, 2},
        TDamagedCase{"NUL bytes", QByteArray("[HiscoreEasy]\nS1=12\nN1=A\0nn\n[Level]\0\nLevel=3\n", 40),
                     std::nullopt, 2},
        TDamagedCase{"invalid UTF-8", "[HiscoreEasy]\nS1=12\nN1=\xff\xfe\xc3\n", std::nullopt, 2}));

// Whatever the junk in a file, the save that follows works and says so:
// its check of what reached the disk must not take junk that reads back
// differently for a failed write.
TEST(StoreDamaged, SavingOverAnyJunkSucceeds) {
  // The written \0 is one of the choices. The sizeof minus 1 below leaves out only the literal's
  // own terminator, giving 16 entries, of which the newline holds two and so comes up twice as
  // often.
  const char special[] = "\n\n=,\"[]\\@%;/ \t\r\0";
  for (int seed = 1; seed <= 60; ++seed) {
    TTempStore store;
    std::mt19937 random(static_cast<unsigned>(seed));
    QByteArray junk("[HiscoreEasy]\nN1=Ann\n");
    for (int i = 0; i < 3000; ++i) {
      // About one round in 40 starts a new key line, some 75 in 3000 rounds. The numbers run from
      // 0 to 11, so besides the ten rows of the table they include one key below and one above it.
      if (random() % 40 == 0) junk += (random() % 2 ? "\n[HiscoreEasy]\nN" : "\nS") + QByteArray::number(int(random() % 12)) + '=';
      // About a third of the bytes come from the characters with a meaning in the format, and the
      // rest are any byte at all.
      junk += static_cast<char>(random() % 3 == 0 ? special[random() % (sizeof special - 1)] : random() & 0xFF);
    }
    store.WriteIni(junk);
    THiscoreTable table;
    TDM::LoadHiscores("HiscoreEasy", table);
    EXPECT_TRUE(TDM::SaveHiscores("HiscoreEasy", table)) << "seed " << seed;
    EXPECT_TRUE(store.Reports.isEmpty()) << "seed " << seed << ": " << store.Reports.join("\n").toStdString();
  }
}

// The report the player sees: a critical message box captioned "Vornask".
TEST(StoreSave, TheGeneralErrorReportIsAMessageBoxCaptionedVornask) {
  QString title, text;
  // Starting from NoIcon and empty texts makes the checks at the end fail if the callback did not
  // run.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The callback has to be set up first, because a modal message box holds up the caller until it
  // is closed. The texts are copied out here, while the box still exists, and accept then lets
  // ReportError return.
  OnModalWindow([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->accept();
  });
  ReportError("The disk is full.");
  EXPECT_EQ(title, "Vornask");
  EXPECT_EQ(text, "The disk is full.");
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
