#pragma once
// TStore: the per-user store of sections and typed keys, an INI file under
// the XDG config directory ($XDG_CONFIG_HOME/Kelvadyne/Vornask.ini).
//
// Each load or save opens its own TStore and lets it go at its end; a
// TStore reads the file once, when it is made. Every value is text in the
// file; the reads take what they can and give the key's default for
// anything else, so a damaged file never stops a load. Writes are collected
// and reach the file at Save(), all at once, as one new file that takes the
// old one's place (QSaveFile), so the file is never left half-written.
//
// Section and key names are matched without regard to letter case, as the
// store's names always were; a save leaves only the program's spelling.
// Anything but a regular file at the store's path (a folder, a pipe, a
// socket, a device) is never opened: the reads give the defaults and a save
// reports why it cannot write there.

#include "data/IniText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

class TStore {
 public:
  TStore();

  // An integer: decimal text, or hexadecimal after "$" or "0x" (up to
  // 8 digits, the 32-bit pattern, so "$FF00000F" is a system colour).
  // Anything else, or a number outside 32 bits, gives the default.
  std::int32_t ReadInteger(const QString& section, const QString& key,
                           std::int32_t defaultValue) const;
  // Read as an integer: any value other than 0 is true.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  QString ReadString(const QString& section, const QString& key,
                     const QString& defaultValue) const;

  void WriteInteger(const QString& section, const QString& key, std::int32_t value);
  void WriteBool(const QString& section, const QString& key, bool value);  // "0" or "1"
  void WriteString(const QString& section, const QString& key, const QString& value);

  // Puts the writes into the file, with the file's other keys; a damaged
  // file is replaced, not merged. A store that is a link to a file
  // elsewhere stays a link, and the file keeps its permissions.
  // On failure the general error report says why and false is returned;
  // the file is then as it was.
  bool Save();

  // $XDG_CONFIG_HOME/Kelvadyne/Vornask.ini, or below the folder set here.
  static QString FileName();
  // The folder that stands for $XDG_CONFIG_HOME; empty: that one. For tests.
  static void SetConfigDirectory(const QString& directory);

 private:
  struct TWrite {
    QString Section, Key;
    QByteArray Value;  // as written in the file
  };

  // The stored value of a key, found by its name in any letter case.
  const QByteArray* Value(const QString& section, const QString& key) const;
  std::optional<std::int32_t> Integer(const QString& section, const QString& key) const;
  void Write(const QString& section, const QString& key, const QByteArray& value);
  TIniSections Merged() const;

  QString FFileName;
  QString FNotAFile;  // why the path cannot be the store; empty when it can
  TIniText FContent;
  QList<TWrite> FWrites;  // in the order written
};

// The integer rules of ReadInteger on a text.
std::optional<std::int32_t> ParseStoredInteger(QStringView text);
