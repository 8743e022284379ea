#pragma once
// Why the store's file cannot be read or written, in the system's words
// where it has them.

#include <QString>

// Empty when the path is absent or a regular file; else why it cannot be
// the store ("it is a folder, not a file").
QString NotAFileReason(const QString& fileName);

// Makes the folder and the folders above it, one by one; empty when they
// all exist, else the system's reason for the first that cannot be made
// ("Not a directory", "File name too long", ...).
QString MakeFolders(const QString& folder);
