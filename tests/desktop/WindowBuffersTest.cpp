// The game's choice of window buffers holds only until its windows exist,
// and never overrides or takes away a choice the player made.
#include "desktop/WindowBuffers.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs the two window buffer functions over four combinations of set and unset variables. Each
// round writes the player's values, lets the game choose, then has it withdraw its choice, reading
// the environment after both steps. The fixture saves both variables beforehand and restores them
// afterwards.
constexpr const char* Wayland = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr const char* X11 = "QT_XCB_NO_MITSHM";

std::optional<QByteArray> Read(const char* name) {
  // Keeps unset apart from set but empty, which qgetenv alone reports alike.
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qgetenv(name);
}

void Write(const char* name, const std::optional<QByteArray>& value) {
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

// The test process's own environment comes back afterwards.
class WindowBuffers : public ::testing::Test {
 protected:
  void TearDown() override {
    Write(Wayland, FWayland);
    Write(X11, FX11);
  }

 private:
  // Read while the fixture is constructed, before the test body overwrites the variables.
  std::optional<QByteArray> FWayland = Read(Wayland);
  std::optional<QByteArray> FX11 = Read(X11);
};

struct TCase {
  const char* Name;
  std::optional<QByteArray> PlayersWayland, PlayersX11;
};

TEST_F(WindowBuffers, TheGamesChoiceLastsUntilItsWindowsExistAndThePlayersStays) {
  const TCase cases[] = {
      {"the player chose nothing", std::nullopt, std::nullopt},
      {"the player chose Wayland buffers", QByteArray("wayland-egl"), std::nullopt},
      {"the player turned shared images off", std::nullopt, QByteArray("0")},
      {"the player chose both", QByteArray(""), QByteArray("yes")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both variables are rewritten or unset here, so no value carries over from the round before.
    Write(Wayland, c.PlayersWayland);
    Write(X11, c.PlayersX11);
    ChooseWindowBuffers();
    // The game's value is expected only where the player set none: the third case gives "shm" here
    // and "0" below.
    EXPECT_EQ(Read(Wayland), c.PlayersWayland.value_or("shm"));
    EXPECT_EQ(Read(X11), c.PlayersX11.value_or("1"));
    KeepBufferChoicesToOurselves();
    // For an unset choice this compares with nullopt, so the variable must be gone, not merely
    // emptied.
    EXPECT_EQ(Read(Wayland), c.PlayersWayland);
    EXPECT_EQ(Read(X11), c.PlayersX11);
  }
}

}  // namespace
