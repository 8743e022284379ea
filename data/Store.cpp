#include "data/Store.h"

#include "core/Maker.h"
#include "data/ErrorReport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QVariantMap>

namespace {

// The store is this one file: no fallback to an organisation-wide or
// system-wide file for keys it lacks.
std::unique_ptr<QSettings> OpenSettings() {
  auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QString::fromLatin1(MakerName),
                                              QString::fromLatin1(ProductName));
  settings->setFallbacksEnabled(false);
  return settings;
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

// Why the file could not be written, as far as the file system tells.
QString WriteFailureReason(const QString& fileName) {
  const QFileInfo file(fileName);
  if (!QFileInfo(file.absolutePath()).isDir())
    return QStringLiteral("its folder %1 cannot be created").arg(file.absolutePath());
  if (file.exists() && !file.isWritable()) return QStringLiteral("the file is read-only");
  return QStringLiteral("the folder cannot be written to or the disk is full");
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

// Puts the bytes of the file before a failed write back in place; unbuffered,
// so a short write shows in the count and the old file stays as it is.
void PutBack(const QString& fileName, const QByteArray& content) {
  if (content.isEmpty()) {
    QFile::remove(fileName);
    return;
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  if (file.write(content) == content.size()) file.commit();
}

bool ReportWriteFailure(const QString& fileName) {
  ReportError(QStringLiteral("The settings and high scores cannot be saved to %1: %2.")
                  .arg(fileName, WriteFailureReason(fileName)));
  return false;
}

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(QStringView text) {
  text = text.trimmed();
  if (text.startsWith(u'$')) return ParseHex(text.mid(1));
  if (text.startsWith(u"0x", Qt::CaseInsensitive)) return ParseHex(text.mid(2));
  return ParseDecimal(text);
}

TStore::TStore() : FSettings(OpenSettings()) {}

TStore::~TStore() = default;

QString TStore::FileName() { return OpenSettings()->fileName(); }

std::int32_t TStore::ReadInteger(const QString& section, const QString& key,
                                 std::int32_t defaultValue) const {
  // The reader gives a string for plain text; "a,b" comes as a list and
  // "@ByteArray(...)" as bytes, and neither is a number here.
  const QVariant value = FSettings->value(KeyPath(section, key));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  return ParseStoredInteger(value.toString()).value_or(defaultValue);
}

bool TStore::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  const QVariant value = FSettings->value(KeyPath(section, key));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  const auto number = ParseStoredInteger(value.toString());
  return number ? *number != 0 : defaultValue;
}

QString TStore::ReadString(const QString& section, const QString& key,
                           const QString& defaultValue) const {
  const QVariant value = FSettings->value(KeyPath(section, key));
  if (value.typeId() != QMetaType::QString) return defaultValue;
  return value.toString();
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

bool TStore::Save() {
  const QString fileName = FSettings->fileName();
  QStringList keys = FSettings->allKeys();
  if (FSettings->status() == QSettings::FormatError) {
    if (!ReplaceDamagedFile()) return false;
    keys.clear();
  }

  QVariantMap expected;  // what the file must hold afterwards
  for (const QString& key : keys) expected.insert(key, FSettings->value(key));
  for (const auto& [path, text] : FWrites) {
    FSettings->setValue(path, text);
    expected.insert(path, text);
  }
  FWrites.clear();
  const QByteArray previous = FileContent(fileName);

  FSettings->sync();
  if (FSettings->status() != QSettings::NoError) return ReportWriteFailure(fileName);
  if (!HoldsOnDisk(expected)) {
    PutBack(fileName, previous);
    return ReportWriteFailure(fileName);
  }
  return true;
}

// The INI reader reports a file it cannot parse only once it has read every
// section, and QSettings keeps the first error it sees: written over a
// damaged file, a failed write would still say "FormatError". So the damaged
// file goes first and the keys are written into a new one.
bool TStore::ReplaceDamagedFile() {
  const QString fileName = FSettings->fileName();
  FSettings.reset();
  const bool removed = QFile::remove(fileName);
  FSettings = OpenSettings();
  if (!removed) ReportError(QStringLiteral("The damaged settings file %1 cannot be replaced.").arg(fileName));
  return removed;
}

// QSettings keeps the file's content in memory and trusts that a write it
// made put everything on the disk. A write that comes out short (a full
// disk) is not noticed there: the file would be cut off and the save look
// fine. So the file is marked as changed, which makes QSettings read it
// again, and every key of the program's kind (a plain name and a text value)
// must read back as it was. Lists, bytes and keys with odd characters, which
// only a hand or another program can have put there, need not read back
// alike and are not checked.
bool TStore::HoldsOnDisk(const QVariantMap& expected) {
  const QString fileName = FSettings->fileName();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
  if (!file.setFileTime(written.addSecs(-1), QFileDevice::FileModificationTime)) return false;
  file.close();
  FSettings->sync();
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
    if (!IsPlainKey(it.key()) || it->typeId() != QMetaType::QString) continue;
    if (FSettings->value(it.key()) != *it) return false;
  }
  return true;
}
