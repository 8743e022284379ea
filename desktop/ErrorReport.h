#pragma once
// The general error report: a failing platform call (a store that cannot be
// written) is shown to the player in a message box captioned "Vornask", and
// the program goes on. Tests put a recorder in its place.

#include <QString>

#include <functional>

using TErrorReporter = std::function<void(const QString& message)>;

void ReportError(const QString& message);

// Replaces the reporter; returns the one that was in place. An empty
// function restores the message box.
TErrorReporter SetErrorReporter(TErrorReporter reporter);
