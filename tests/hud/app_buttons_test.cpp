// The buttons that leave the game: quit and open a link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "hud/open_url_button.h"
#include "hud/quit_button.h"

namespace numbricks {
namespace {

class AppButtonsTest : public ::testing::Test {
 protected:
  AppButtonsTest() {
    runtime.GetLog().SetEcho(false);
    // Records each link in click order, so nothing leaves the test.
    runtime.SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }

  // Puts the button on the object before T, so T joins an object that already has one, and returns
  // both for the test to drive.
  template <class T>
  std::pair<engine::ui::Button*, T*> Make(const std::string& name) {
    auto& object = runtime.ActiveScene().CreateObject(name);
    auto& button = object.AddComponent<engine::ui::Button>();
    return {&button, &object.AddComponent<T>()};
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  std::vector<std::string> opened;
};

TEST_F(AppButtonsTest, QuitAsksThePlatformOnlyOnceClicked) {
  auto [button, quit] = Make<QuitButton>("Quit");
  button->Click();
  EXPECT_FALSE(runtime.QuitRequested()) << "bound when the component starts";
  // The first step starts the component, which binds the click. The click made before it is not
  // replayed, so there is still no request to quit.
  driver.Step();
  EXPECT_FALSE(runtime.QuitRequested());
  button->Click();
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(AppButtonsTest, OpenUrlHandsItsLinkToThePlatformOnEveryClick) {
  auto [button, link] = Make<OpenUrlButton>("Link");
  link->url = "https://example.org/more-games";
  driver.Step();
  button->Click();
  // The second click must add a second entry, even though the link is the same.
  button->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more-games", "https://example.org/more-games"}));
}

}  // namespace
}  // namespace numbricks
