// End-to-end tests start the real programs as child processes; QProcess
// wants a QCoreApplication in the test process.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
