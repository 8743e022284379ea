/*
 * Reads and writes INI text by the rules of QSettings, working on the raw bytes. ParseIni cuts the
 * content into lines and stores each value still escaped; the two functions that turn a value into
 * text decode it later through Unescape, and IniValueOfText does the reverse for one text. A
 * malformed line sets Damaged, but reading goes on, so the caller still gets the rest.
 */
#include "data/IniText.h"

#include <QStringList>
#include <QStringView>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsSpace(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsSpace(text.back())) text.chop(1);
  return text;
}

// One line of the file as Qt's reader takes it: a quoted part and a
// backslash may carry it over a line break, and an unquoted ';' ends it
// (the rest is a comment). A comment line comes back empty.
struct TLine {
  QByteArrayView Text;
  qsizetype Equals = -1;  // index of the first '=' in Text
};

// Stops at the character that ended the line without consuming it. In a=1;note the first call
// gives a=1 and leaves pos at the ';', so the next call takes ;note as a comment line; a line
// break is skipped as leading space.
TLine NextLine(QByteArrayView data, qsizetype& pos) {
  while (pos < data.size() && IsSpace(data[pos])) ++pos;
  const qsizetype start = pos;
  if (pos < data.size() && data[pos] == ';') {
    while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r') ++pos;
    return {};
  }
  TLine line;
  bool quoted = false;
  for (; pos < data.size(); ++pos) {
    const char c = data[pos];
    if (c == '=' && line.Equals < 0) line.Equals = pos - start;
    if ((c == '\n' || c == '\r' || c == ';') && !quoted) break;
    if (c == '"') quoted = !quoted;
    // Steps over the escaped character, so that \" does not toggle the quotes and \; does not end
    // the line; both bytes of a CR LF pair go together.
    if (c == '\\' && pos + 1 < data.size()) {
      ++pos;
      const char next = data[pos];
      if (pos + 1 < data.size() && ((next == '\n' && data[pos + 1] == '\r') || (next == '\r' && data[pos + 1] == '\n')))
        ++pos;
    }
  }
  line.Text = data.sliced(start, pos - start);
  while (!line.Text.isEmpty() && IsSpace(line.Text.back())) line.Text.chop(1);
  return line;
}

QString SectionName(QByteArrayView name) {
  const QString section = QString::fromUtf8(Trimmed(name));
  return section.compare(u"general", Qt::CaseInsensitive) == 0 ? QStringLiteral("General") : section;
}

// Keeps the first limit characters, which protects a space or tab that came from an escape.
void ChopTrailingSpaces(QString& text, qsizetype limit) {
  while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char16_t SimpleEscape(char c) {
  switch (c) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '?': return u'?';
    case '\'': return u'\'';
    case '\\': return u'\\';
    default: return 0;
  }
}

// Qt's reading of a value: quotes and escapes removed, spaces around the
// unquoted parts dropped, and an unquoted comma between the items of a list.
struct TUnescaped {
  QStringList Items;
  bool IsList = false;
};

// Gives at least one item, even for an empty value. The value a , "b " gives the items "a" and "b
// ": the space before the comma is dropped, the one inside the quotes stays.
TUnescaped Unescape(QByteArrayView value) {
  TUnescaped result;
  QString current;
  bool inQuotes = false;
  bool currentQuoted = false;
  qsizetype i = 0;
  const qsizetype n = value.size();
  auto skipSpaces = [&] {
    while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
  };
  skipSpaces();
  qsizetype chopLimit = 0;
  while (i < n) {
    const char c = value[i];
    if (c == '\\') {
      if (++i >= n) break;
      const char e = value[i++];
      if (const char16_t simple = SimpleEscape(e)) {
        current += QChar(simple);
      } else if (e == 'x' || (e >= '0' && e <= '7')) {
        const int base = e == 'x' ? 16 : 8;
        char16_t code = e == 'x' ? 0 : static_cast<char16_t>(e - '0');
        if (e == 'x' && (i >= n || HexValue(value[i]) < 0)) {
          chopLimit = current.size();
          continue;  // "\x" without digits stands for nothing
        }
        // Takes as many digits as follow and keeps the low 16 bits: for \101 the code goes 1, 8,
        // 65, which is 'A'.
        while (i < n && HexValue(value[i]) >= 0 && HexValue(value[i]) < base)
          code = static_cast<char16_t>(code * base + HexValue(value[i++]));
        current += QChar(code);
      } else if (e == '\n' || e == '\r') {
        // A backslash before a line break joins the lines: the break adds nothing, and the second
        // half of a two-byte break is dropped too.
        if (i < n && (value[i] == '\n' || value[i] == '\r') && value[i] != e) ++i;
      }
      chopLimit = current.size();
    } else if (c == '"') {
      ++i;
      currentQuoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) skipSpaces();
    } else if (c == ',' && !inQuotes) {
      if (!currentQuoted) ChopTrailingSpaces(current, chopLimit);
      result.IsList = true;
      result.Items.append(current);
      current.clear();
      currentQuoted = false;
      ++i;
      skipSpaces();
      chopLimit = 0;
    } else {
      // The whole run is decoded at once, since going byte by byte would split UTF-8 sequences;
      // the characters that end it are ASCII and never lie inside one.
      qsizetype j = i + 1;
      while (j < n && value[j] != '\\' && value[j] != '"' && (value[j] != ',' || inQuotes)) ++j;
      current += QString::fromUtf8(value.sliced(i, j - i));
      i = j;
    }
  }
  if (!currentQuoted) ChopTrailingSpaces(current, chopLimit);
  result.Items.append(current);
  return result;
}

// A value that QSettings would read as another kind than text.
bool IsOtherKind(const QString& text) {
  if (!text.startsWith(u'@') || text.startsWith(u"@@")) return false;
  if (text == u"@Invalid()") return true;
  if (!text.endsWith(u')')) return false;
  for (const char16_t* prefix : {u"@ByteArray(", u"@Variant(", u"@Rect(", u"@Size(", u"@Point(", u"@DateTime("})
    if (text.startsWith(QStringView(prefix))) return true;
  return false;
}

}  // namespace

TIniText ParseIni(QByteArrayView content) {
  if (content.startsWith("\xEF\xBB\xBF")) content = content.sliced(3);
  TIniText ini;
  QString section = QStringLiteral("General");
  for (qsizetype pos = 0; pos < content.size();) {
    const TLine line = NextLine(content, pos);
    if (line.Text.isEmpty()) continue;
    if (line.Text.front() == '[') {
      const qsizetype close = line.Text.indexOf(']');
      // The rest of the line still serves as the name, so the keys below it are kept.
      if (close < 0) ini.Damaged = true;
      section = SectionName(close < 0 ? line.Text.sliced(1) : line.Text.sliced(1, close - 1));
      continue;
    }
    if (line.Equals < 0) {
      ini.Damaged = true;
      continue;
    }
    const QString key = QString::fromUtf8(Trimmed(line.Text.first(line.Equals)));
    // A repeated key replaces the earlier value. The copy no longer depends on content.
    ini.Sections[section][key] = Trimmed(line.Text.sliced(line.Equals + 1)).toByteArray();
  }
  return ini;
}

// Values go out as they are, so they must already be escaped, as IniValueOfText and ParseIni leave
// them.
QByteArray FormatIni(const TIniSections& sections) {
  QByteArray text;
  for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
    if (section->isEmpty()) continue;
    if (!text.isEmpty()) text += '\n';
    text += '[' + section.key().toUtf8() + "]\n";
    for (auto key = section->constBegin(); key != section->constEnd(); ++key)
      text += key.key().toUtf8() + '=' + *key + '\n';
  }
  return text;
}

QByteArray IniValueOfText(const QString& text) {
  // A leading '@' can mark another kind of value, so it is doubled: "@home" is stored as "@@home",
  // and reading takes one off again.
  const QString value = text.startsWith(u'@') ? u'@' + text : text;
  QByteArray out;
  bool needsQuotes = false;
  bool hexDigitsNeedEscape = false;  // after "\x.." a digit would join the number
  qsizetype plainStart = 0;
  auto flushPlain = [&](qsizetype end) {
    out += QStringView(value).sliced(plainStart, end - plainStart).toUtf8();
  };
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    if (c == u';' || c == u',' || c == u'=') needsQuotes = true;
    // The range is tested first because the cast alone would make U+0141 look like 'A'.
    const bool hexDigit = c < 0x80 && HexValue(static_cast<char>(c)) >= 0;
    const bool special = c <= 0x1F || c == u'"' || c == u'\\' || (hexDigitsNeedEscape && hexDigit);
    if (!special) {
      hexDigitsNeedEscape = false;
      continue;
    }
    flushPlain(i);
    plainStart = i + 1;
    if (hexDigitsNeedEscape && hexDigit) {
      // The flag stays set, as this is a hex escape again: U+0001 followed by "ab" becomes
      // \x1\x61\x62.
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    hexDigitsNeedEscape = false;
    switch (c) {
      case u'\0': out += "\\0"; hexDigitsNeedEscape = true; break;
      case u'\a': out += "\\a"; break;
      case u'\b': out += "\\b"; break;
      case u'\f': out += "\\f"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      case u'\v': out += "\\v"; break;
      case u'"':
      case u'\\': out += '\\'; out += static_cast<char>(c); break;
      default: out += "\\x" + QByteArray::number(c, 16); hexDigitsNeedEscape = true;
    }
  }
  flushPlain(value.size());
  // Unquoted, a ';' would start a comment, a ',' would make a list and outer spaces would be lost
  // on reading.
  if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
  return out;
}

std::optional<QString> IniSingleTextOfValue(QByteArrayView value) {
  const TUnescaped unescaped = Unescape(value);
  if (unescaped.IsList) return std::nullopt;
  const QString& text = unescaped.Items.front();
  if (IsOtherKind(text)) return std::nullopt;
  return text.startsWith(u"@@") ? text.mid(1) : text;
}

// Also accepts a text with unquoted commas: one, two comes back unchanged, whereas "a",b loses its
// quotes and has its items joined as a, b.
std::optional<QString> IniTextOfValue(QByteArrayView value) {
  const TUnescaped unescaped = Unescape(value);
  if (!unescaped.IsList) return IniSingleTextOfValue(value);
  // A single '@' at the start may mark another kind whose commas look like a list, so it is
  // refused.
  if (value.startsWith('@') && !value.startsWith("@@")) return std::nullopt;
  if (!value.contains('"') && !value.contains('\\'))
    return QString::fromUtf8(value.startsWith("@@") ? value.sliced(1) : value);
  return unescaped.Items.join(QStringLiteral(", "));
}
