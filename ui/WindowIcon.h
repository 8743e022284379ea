#pragma once
// The windows' icon, in the sizes the desktop asks for. Its pictures are
// decoded on a thread of their own while the windows are being built; the
// main window takes the icon once its first picture is on screen.

#include <QIcon>
#include <QImage>

#include <future>
#include <vector>

// Starts decoding the pictures; the resources must be registered.
std::future<std::vector<QImage>> StartLoadingWindowIcon();
// The icon from the decoded pictures (on the GUI thread).
QIcon WindowIcon(std::future<std::vector<QImage>>& pictures);
