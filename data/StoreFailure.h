#pragma once
// Why the store's file could not be written, in the system's own words.
//
// QSettings only says that writing failed. To name the cause, the folders
// are made the way it makes them, and a file of the size in question is
// written beside the store and thrown away; the first step that fails
// gives the reason ("Not a directory", "File name too long", "File too
// large", "No space left on device", ...).

#include <QString>
#include <QtGlobal>

// Empty when the path is absent or a regular file; else why it cannot be
// the store ("it is a folder, not a file").
QString NotAFileReason(const QString& fileName);

QString WriteFailureReason(const QString& fileName, qint64 size);
