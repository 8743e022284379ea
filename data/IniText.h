#pragma once
// What an INI file's text says for one key, as written there.
//
// Qt's INI reader takes an unquoted comma for a list separator, so a name
// written by hand as "N2=Smith, John" comes out as a list. The store reads
// such a value back as the text it is, and for that it looks at the line.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The value of the last line "key=..." in the last section "[section]" of
// content (both names matched exactly), without the spaces around it and
// up to an unquoted ';' (a comment, as Qt's reader takes it); nothing when
// the file has no such line.
std::optional<QString> IniLineValue(const QByteArray& content, QStringView section, QStringView key);
