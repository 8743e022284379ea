#include "data/Store.h"

#include "core/Maker.h"
#include "data/IniText.h"
#include "data/StoreFailure.h"
#include "desktop/ErrorReport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString& ConfigDirectory() {
  static QString directory;
  return directory;
}

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHex(QStringView digits) {
  if (digits.isEmpty()) return std::nullopt;
  std::uint64_t value = 0;
  for (QChar c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(QStringView text) {
  bool negative = false;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty()) return std::nullopt;
  std::int64_t value = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The file as it is now; nothing when it is not there or not a file.
TIniText ReadFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ParseIni(file.readAll());
}

// The system may take less than asked (the file-size limit, a full disk)
// and says why only when asked for the rest.
bool WriteWhole(QSaveFile& file, QByteArrayView text) {
  while (!text.isEmpty()) {
    const qint64 written = file.write(text.data(), text.size());
    if (written <= 0) return false;
    text = text.sliced(written);
  }
  return true;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(QStringView text) {
  text = text.trimmed();
  if (text.startsWith(u'$')) return ParseHex(text.mid(1));
  if (text.startsWith(u"0x", Qt::CaseInsensitive)) return ParseHex(text.mid(2));
  return ParseDecimal(text);
}

// The path is looked at before it is opened: opening a named pipe would
// wait for a writer, and the start-up with it.
TStore::TStore() : FFileName(FileName()), FNotAFile(NotAFileReason(FFileName)) {
  if (FNotAFile.isEmpty()) FContent = ReadFile(FFileName);
}

QString TStore::FileName() {
  QString directory = ConfigDirectory();
  if (directory.isEmpty()) directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QStringLiteral("%1/%2/%3.ini")
      .arg(directory, QString::fromLatin1(MakerName), QString::fromLatin1(ProductName));
}

void TStore::SetConfigDirectory(const QString& directory) { ConfigDirectory() = directory; }

// The program's own spelling wins; of the others, the one that sorts first.
const QByteArray* TStore::Value(const QString& section, const QString& key) const {
  const TIniSections& sections = FContent.Sections;
  if (const auto own = sections.constFind(section); own != sections.constEnd())
    if (const auto value = own->constFind(key); value != own->constEnd()) return &*value;
  const QByteArray* found = nullptr;
  QString foundPath;
  for (auto s = sections.constBegin(); s != sections.constEnd(); ++s) {
    if (!SameName(s.key(), section)) continue;
    for (auto k = s->constBegin(); k != s->constEnd(); ++k) {
      const QString path = s.key() + u'/' + k.key();
      if (SameName(k.key(), key) && (!found || path < foundPath)) {
        found = &*k;
        foundPath = path;
      }
    }
  }
  return found;
}

// A list ("4,2") or a value of another kind is no number.
std::optional<std::int32_t> TStore::Integer(const QString& section, const QString& key) const {
  const QByteArray* value = Value(section, key);
  if (!value) return std::nullopt;
  const std::optional<QString> text = IniSingleTextOfValue(*value);
  return text ? ParseStoredInteger(*text) : std::nullopt;
}

std::int32_t TStore::ReadInteger(const QString& section, const QString& key,
                                 std::int32_t defaultValue) const {
  return Integer(section, key).value_or(defaultValue);
}

bool TStore::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  const std::optional<std::int32_t> number = Integer(section, key);
  return number ? *number != 0 : defaultValue;
}

QString TStore::ReadString(const QString& section, const QString& key,
                           const QString& defaultValue) const {
  const QByteArray* value = Value(section, key);
  if (!value) return defaultValue;
  return IniTextOfValue(*value).value_or(defaultValue);
}

void TStore::Write(const QString& section, const QString& key, const QByteArray& value) {
  FWrites.append({section, key, value});
}

void TStore::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
  Write(section, key, QByteArray::number(value));
}

void TStore::WriteBool(const QString& section, const QString& key, bool value) {
  Write(section, key, value ? "1" : "0");
}

void TStore::WriteString(const QString& section, const QString& key, const QString& value) {
  Write(section, key, IniValueOfText(value));
}

// What the file must hold afterwards: its keys (unless it is damaged) and
// the writes. Other spellings of the names written give way to the
// program's: a key spelt otherwise goes, and the other keys of a section
// spelt otherwise move into the program's spelling of it, so each name
// stands in the file once.
TIniSections TStore::Merged() const {
  TIniSections content = FContent.Damaged ? TIniSections() : FContent.Sections;
  for (const TWrite& write : FWrites) {
    TIniSection own = content.take(write.Section);
    for (auto s = content.begin(); s != content.end();) {
      if (!SameName(s.key(), write.Section)) {
        ++s;
        continue;
      }
      for (auto k = s->constBegin(); k != s->constEnd(); ++k)
        if (!own.contains(k.key())) own.insert(k.key(), *k);
      s = content.erase(s);
    }
    for (auto k = own.begin(); k != own.end();)
      k = SameName(k.key(), write.Key) && k.key() != write.Key ? own.erase(k) : std::next(k);
    own.insert(write.Key, write.Value);
    content.insert(write.Section, own);
  }
  return content;
}

bool TStore::Save() {
  auto cannotSave = [this](const QString& reason) {
    ReportError(QCoreApplication::translate("Store", "The settings and high scores cannot be saved to %1: %2.")
                    .arg(FFileName, reason));
    return false;
  };
  const QByteArray text = FormatIni(Merged());
  FWrites.clear();
  if (!FNotAFile.isEmpty()) return cannotSave(FNotAFile);
  if (const QString reason = MakeFolders(QFileInfo(FFileName).absolutePath()); !reason.isEmpty())
    return cannotSave(reason);
  QSaveFile file(FFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return cannotSave(file.errorString());
  if (!WriteWhole(file, text) || !file.commit()) return cannotSave(file.errorString());
  FContent = ParseIni(text);
  return true;
}
