// SDL's game-controller layer starts only when a device that may be a
// controller is plugged in, and still notices one plugged in later.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/game_controllers.h"
#include "engine/platform/sdl/input_device_watch.h"
#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

// Puts an empty regular file in place of a device node. The temporary stream closes at the end of
// its statement, and chmod then sets the exact mode whatever the umask; 0000 makes a node that an
// ordinary user can't open.
void Plug(const std::filesystem::path& node, mode_t mode = 0644) {
  std::ofstream(node) << "";
  chmod(node.c_str(), mode);
}

TEST(InputDeviceWatchTest, ReadableJoystickAndEventNodesMayBeControllers) {
  const bool root = geteuid() == 0;  // reads everything: closed nodes cannot be told apart
  const struct Case {
    const char* what;
    std::vector<std::string> nodes;
    mode_t mode;
    bool expected;
  } cases[] = {
      {"no devices", {}, 0644, false},
      {"mice only", {"mice", "mouse0"}, 0644, false},
      {"a joystick node", {"mice", "js0"}, 0644, true},
      {"an event node", {"event12"}, 0644, true},
      {"event nodes closed to the player (keyboards)", {"event0", "event1"}, 0000, false},
  };
  for (const Case& c : cases) {
    if (root && c.mode == 0000) continue;
    SCOPED_TRACE(c.what);
    // A fresh directory for each case, so no node of an earlier case is counted.
    testing_support::ScopedTempDir dir;
    for (const auto& node : c.nodes) Plug(dir.Path() / node, c.mode);
    // Built after the nodes are there: devices already present must be found without a call to
    // Changed().
    const InputDeviceWatch watch(dir.Path());
    EXPECT_EQ(watch.MayHaveController(), c.expected);
  }
}

// Changed() uses up what it reports. Plug both creates the node and sets its mode, yet one call
// has to take in all of it, or the second call would report the same device again.
TEST(InputDeviceWatchTest, ReportsDevicesComingAndGoing) {
  testing_support::ScopedTempDir dir;
  InputDeviceWatch watch(dir.Path());
  EXPECT_FALSE(watch.Changed()) << "nothing happened yet";
  Plug(dir.Path() / "js0");
  EXPECT_TRUE(watch.Changed());
  EXPECT_TRUE(watch.MayHaveController());
  EXPECT_FALSE(watch.Changed()) << "a change is reported once";
  std::filesystem::remove(dir.Path() / "js0");
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.MayHaveController());
}

TEST(InputDeviceWatchTest, FollowsADeviceDirectoryThatAppearsLater) {
  testing_support::ScopedTempDir dir;
  const auto devices = dir.Path() / "input";
  // The path doesn't exist yet, which has to read as no controller and not as an error.
  InputDeviceWatch watch(devices);
  EXPECT_FALSE(watch.MayHaveController());
  std::filesystem::create_directory(devices);
  // Asked between creating the directory and plugging the device, so that the next true can only
  // come from inside the new directory.
  EXPECT_TRUE(watch.Changed());
  Plug(devices / "event3");
  EXPECT_TRUE(watch.Changed()) << "the new directory itself is watched";
  EXPECT_TRUE(watch.MayHaveController());
}

// SDL_WasInit answers for the whole process, so each round must leave the layer stopped or the
// next would start from a false state. The inner block destroys the controllers before that is
// checked, while the directory still exists.
TEST(GameControllerStartTest, TheLayerStartsWhenAControllerMayBeThere) {
  for (const bool pluggedAtStart : {false, true}) {
    SCOPED_TRACE(pluggedAtStart ? "plugged in before the start" : "plugged in later");
    testing_support::ScopedTempDir dir;
    if (pluggedAtStart) Plug(dir.Path() / "js0");
    {
      GameControllers controllers(dir.Path());
      controllers.Start();
      EXPECT_EQ(controllers.Listening(), pluggedAtStart);
      controllers.Poll();
      EXPECT_EQ(controllers.Listening(), pluggedAtStart) << "nothing came";
      EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0, pluggedAtStart);
      // In the first round this is the first device, and Poll has to start the layer; in the
      // second the layer already runs and must stay up.
      Plug(dir.Path() / "js1");
      controllers.Poll();
      EXPECT_TRUE(controllers.Listening());
      EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the layer stops with its owner";
  }
}

}  // namespace
}  // namespace engine::sdl
