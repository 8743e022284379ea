/*
 * Reads INI text line by line, tracking whether the current section is the wanted one. The scan
 * runs to the end, so a later match replaces an earlier one.
 */
#include "data/IniText.h"

#include <QList>

namespace {

// The part of a line's value before an unquoted ';'.
QByteArrayView BeforeComment(QByteArrayView value) {
  bool quoted = false;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // Quotes toggle, so in "a;b";c the value ends at the second semicolon.
    if (value[i] == '"') quoted = !quoted;
    if (value[i] == ';' && !quoted) return value.first(i);
  }
  return value;
}

}  // namespace

std::optional<QString> IniLineValue(const QByteArray& content, QStringView section, QStringView key) {
  std::optional<QString> found;
  bool inSection = false;
  for (const QByteArray& rawLine : content.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.startsWith('[')) {
      const qsizetype close = line.indexOf(']');
      // Without a closing bracket the rest of the line is the name.
      const QByteArray name = line.mid(1, close < 0 ? -1 : close - 1);
      inSection = QString::fromUtf8(name) == section;
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (!inSection || equals < 0) continue;
    if (QString::fromUtf8(line.left(equals).trimmed()) != key) continue;
    found = QString::fromUtf8(BeforeComment(QByteArrayView(line).sliced(equals + 1)).trimmed());
  }
  return found;
}
