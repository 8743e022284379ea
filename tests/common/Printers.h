#pragma once
// Readable failure messages for the types the widget tests compare.

#include "core/Hiscores.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const THiscoreEntry& entry, std::ostream* os) {
  *os << '{' << '"' << (entry.Name.size() > 80 ? entry.Name.substr(0, 80) + "..." : entry.Name)
      << "\" (" << entry.Name.size() << " bytes), " << entry.Score << '}';
}
