// Things other than a regular file, made at a path for the store tests.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace notafile {

inline void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// Binding is what creates the socket node, and closing the descriptor leaves that node at the
// path.
inline void MakeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  // Strictly shorter, so at least one zero from the initialised address is left to end the path.
  ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  // EXPECT rather than ASSERT, which would return from here and skip the close.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

inline void MakeDeviceLink(const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }

}  // namespace notafile
