#pragma once
// The store's INI text: reading it into sections of keys and writing it out.
//
// The format is the one Qt's QSettings reads and writes (the store was kept
// by it before), so files from either read the same: "[Section]" lines,
// "Key=value" lines, ';' comments, values in double quotes where they need
// them and C-style escapes (\t, \", \\, \x41, ...) inside. A value keeps the
// text written in the file; TIniValue says what that text holds.

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

// Key -> the value as written in the file.
using TIniSection = QMap<QString, QByteArray>;
using TIniSections = QMap<QString, TIniSection>;

struct TIniText {
  TIniSections Sections;
  // A line that is neither a section, a key nor a comment: the file is not
  // one the program wrote, and a save replaces it rather than keeping it.
  bool Damaged = false;
};

// A line's key outside any section belongs to "General", as in QSettings.
// A later line for the same section and key wins.
TIniText ParseIni(QByteArrayView content);

// Sections and keys in sorted order, a blank line between sections, as
// QSettings wrote the store.
QByteArray FormatIni(const TIniSections& sections);

// The file's spelling of a text value: "@" doubled at its start, quotes
// where a ',', ';', '=' or a space at either end needs them, escapes for
// quotes, backslashes and control characters, UTF-8 for the rest.
QByteArray IniValueOfText(const QString& text);

// The text a value holds; none when it holds another kind ("@ByteArray(..)",
// "@Variant(..)", "@Invalid()"). An unquoted comma makes a list in Qt's
// reading; as text a list is the line as written, or its items joined with
// ", " when quotes or escapes took part.
std::optional<QString> IniTextOfValue(QByteArrayView value);
// The same for one plain text only: a list is none.
std::optional<QString> IniSingleTextOfValue(QByteArrayView value);
