#include "data/Store.h"

#include "core/Maker.h"
#include "data/IniText.h"
#include "data/StoreFailure.h"
#include "desktop/ErrorReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString& ConfigDirectory() {
  static QString directory;
  return directory;
}

// The store is this one file: no fallback to an organisation-wide or
// system-wide file for keys it lacks.
std::unique_ptr<QSettings> OpenSettings(const QString& fileName) {
  return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

QString KeyPath(const QString& section, const QString& key) { return section + u'/' + key; }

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

// "Section/Key" of ASCII letters, digits and underscores, as all of the
// program's own keys are.
bool IsPlainKey(const QString& path) {
  const qsizetype slash = path.indexOf(u'/');
  if (slash <= 0 || slash == path.size() - 1) return false;
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    const bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'0' && c <= u'9') || c == u'_';
    if (!word && i != slash) return false;
  }
  return true;
}

QByteArray FileContent(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReportCannotSave(const QString& fileName, const QString& reason) {
  ReportError(QCoreApplication::translate("Store", "The settings and high scores cannot be saved to %1: %2.")
                  .arg(fileName, reason));
}

// A text written by a hand or another program: the value of the key's line
// when it is plain (no quotes, no escapes), else what the reader made of it.
// A value marked as being of another kind ("@ByteArray(...)") is none.
std::optional<QString> TextOf(const QVariant& value, const std::optional<QString>& line) {
  if (value.typeId() == QMetaType::QString) return value.toString();
  if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
    return std::nullopt;
  if (!line || (line->startsWith(u'@') && !line->startsWith(u"@@"))) return std::nullopt;
  if (!line->contains(u'"') && !line->contains(u'\\'))
    return line->startsWith(u"@@") ? line->mid(1) : *line;
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return std::nullopt;
}

QString SectionOf(const QString& path) { return path.left(path.indexOf(u'/')); }

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(QStringView text) {
  text = text.trimmed();
  if (text.startsWith(u'$')) return ParseHex(text.mid(1));
  if (text.startsWith(u"0x", Qt::CaseInsensitive)) return ParseHex(text.mid(2));
  return ParseDecimal(text);
}

// The path is looked at before QSettings opens it: opening a named pipe
// would wait for a writer, and the start-up with it.
TStore::TStore() : FFileName(FileName()), FNotAFile(NotAFileReason(FFileName)) {
  if (FNotAFile.isEmpty()) FSettings = OpenSettings(FFileName);
}

TStore::~TStore() = default;

QString TStore::FileName() {
  QString directory = ConfigDirectory();
  if (directory.isEmpty()) directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QStringLiteral("%1/%2/%3.ini")
      .arg(directory, QString::fromLatin1(MakerName), QString::fromLatin1(ProductName));
}

void TStore::SetConfigDirectory(const QString& directory) { ConfigDirectory() = directory; }

QString TStore::StoredPath(const QString& section, const QString& key) const {
  const QString path = KeyPath(section, key);
  if (FSettings->contains(path)) return path;
  if (!FPathsIndexed) {
    for (const QString& stored : FSettings->allKeys())
      if (!FPathsByLowerCase.contains(stored.toLower())) FPathsByLowerCase.insert(stored.toLower(), stored);
    FPathsIndexed = true;
  }
  return FPathsByLowerCase.value(path.toLower(), path);
}

QVariant TStore::Value(const QString& section, const QString& key) const {
  if (!FSettings) return {};
  return FSettings->value(StoredPath(section, key));
}

std::int32_t TStore::ReadInteger(const QString& section, const QString& key,
                                 std::int32_t defaultValue) const {
  // The reader gives a string for plain text; "a,b" comes as a list and
  // "@ByteArray(...)" as bytes, and neither is a number here.
  const QVariant value = Value(section, key);
  if (value.typeId() != QMetaType::QString) return defaultValue;
  return ParseStoredInteger(value.toString()).value_or(defaultValue);
}

bool TStore::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  const QVariant value = Value(section, key);
  if (value.typeId() != QMetaType::QString) return defaultValue;
  const auto number = ParseStoredInteger(value.toString());
  return number ? *number != 0 : defaultValue;
}

QString TStore::ReadString(const QString& section, const QString& key,
                           const QString& defaultValue) const {
  const QVariant value = Value(section, key);
  if (value.typeId() == QMetaType::QString) return value.toString();
  if (!value.isValid()) return defaultValue;
  const QString path = StoredPath(section, key);
  const std::optional<QString> line =
      IniLineValue(FileContent(FFileName), SectionOf(path), QStringView(path).sliced(path.indexOf(u'/') + 1));
  return TextOf(value, line).value_or(defaultValue);
}

void TStore::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
  FWrites.append({KeyPath(section, key), QString::number(value)});
}

void TStore::WriteBool(const QString& section, const QString& key, bool value) {
  FWrites.append({KeyPath(section, key), value ? QStringLiteral("1") : QStringLiteral("0")});
}

void TStore::WriteString(const QString& section, const QString& key, const QString& value) {
  FWrites.append({KeyPath(section, key), value});
}

// QSettings writes a new file beside the old one and renames it into place,
// but a write that comes out short (a full disk, the file-size limit) is not
// an error to it: the file would be cut off and the save look fine. So the
// whole content goes into a file of its own beside the store first, is read
// back from the disk, and only then takes the store's place; on any failure
// the store stays exactly as it was.
bool TStore::Save() {
  if (!FNotAFile.isEmpty()) {
    ReportCannotSave(FFileName, FNotAFile);
    return false;
  }
  QVariantMap content;  // what the file must hold afterwards
  // The reader finds a damaged section only when it reads that section. A
  // damaged file is replaced, not merged.
  const QStringList stored = FSettings->allKeys();
  if (FSettings->status() != QSettings::FormatError)
    for (const QString& key : stored) content.insert(key, FSettings->value(key));
  UnifySpellings(content);
  for (const auto& [path, text] : FWrites) content.insert(path, text);
  FWrites.clear();
  return WriteWhole(content);
}

bool TStore::WriteWhole(const QVariantMap& content) {
  qint64 size = 0;
  for (auto it = content.constBegin(); it != content.constEnd(); ++it)
    size += it.key().size() + 2 * it->toString().toUtf8().size() + 64;
  // A store that is a link to a file elsewhere stays a link: the file it
  // points to is the one replaced.
  const QFileInfo store(FFileName);
  const QString target = store.isSymLink() && store.exists() ? store.canonicalFilePath() : FFileName;
  const QString staging = target + QStringLiteral(".saving");
  QFile::remove(staging);
  bool written = false;
  {
    QSettings out(staging, QSettings::IniFormat);
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) out.setValue(it.key(), it.value());
    out.sync();
    written = out.status() == QSettings::NoError && HoldsOnDisk(out, staging, content);
  }
  const QDateTime before = store.lastModified();
  if (written && store.exists()) QFile::setPermissions(staging, store.permissions());
  if (written && ::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) == 0) {
    MarkChanged(before);
    return true;
  }
  const QString reason = written ? QString::fromLocal8Bit(std::strerror(errno)) : WriteFailureReason(FFileName, size);
  QFile::remove(staging);
  ReportCannotSave(FFileName, reason);
  return false;
}

// QSettings keeps what it read of a file for the process and reads it again
// only when its size or time has changed; the store that took the old file's
// place must not look like it.
void TStore::MarkChanged(const QDateTime& before) {
  QFile file(FFileName);
  if (!file.open(QIODevice::ReadOnly)) return;
  QDateTime time = file.fileTime(QFileDevice::FileModificationTime).addSecs(-1);
  if (time == before) time = time.addSecs(-1);
  file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Other spellings of the names written here give way to the program's: a
// key spelt otherwise goes when the program writes its own, and the other
// keys of a section spelt otherwise move into the program's spelling of it,
// so each name stands in the file once.
void TStore::UnifySpellings(QVariantMap& content) const {
  QHash<QString, QString> sections;  // lower case -> the program's spelling
  QHash<QString, QString> written;   // the same for whole key paths
  for (const auto& [path, text] : FWrites) {
    sections.insert(SectionOf(path).toLower(), SectionOf(path));
    written.insert(path.toLower(), path);
  }
  const QStringList stored = content.keys();
  for (const QString& key : stored) {
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0) continue;
    const auto section = sections.constFind(key.left(slash).toLower());
    if (section == sections.constEnd()) continue;
    if (const auto own = written.constFind(key.toLower()); own != written.constEnd()) {
      if (*own != key) content.remove(key);
      continue;
    }
    const QString target = *section + key.mid(slash);
    if (target == key) continue;
    if (!content.contains(target)) content.insert(target, content.value(key));
    content.remove(key);
  }
}

// QSettings trusts that a write it made put everything on the disk. So the
// file is marked as changed, which makes it read the file again, and every
// key of the program's kind (a plain name and a text value) must read back
// as it was. Lists, bytes and keys with odd characters, which only a hand or
// another program can have put there, need not read back alike and are not
// checked.
bool TStore::HoldsOnDisk(QSettings& settings, const QString& fileName, const QVariantMap& expected) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
  if (!file.setFileTime(written.addSecs(-1), QFileDevice::FileModificationTime)) return false;
  file.close();
  settings.sync();
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
    if (!IsPlainKey(it.key()) || it->typeId() != QMetaType::QString) continue;
    if (settings.value(it.key()) != *it) return false;
  }
  return true;
}
