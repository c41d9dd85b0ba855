// GetComponent remembers its answers per type: they must follow components
// added later, and interfaces must resolve to the same object as a cast would.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

struct Clickable : Component, ui::PointerClickHandler {
  void OnPointerClick(const ui::PointerEventData&) override {}
};

TEST(ComponentLookupTest, AnswersFollowAddedComponentsAndKeepTheFirstMatch) {
  MemoryPreferences prefs;
  Runtime runtime(prefs);
  GameObject& object = runtime.ActiveScene().CreateObject("Thing");
  EXPECT_EQ(object.GetComponent<ui::Graphic>(), nullptr);
  EXPECT_EQ(object.GetComponent<ui::PointerClickHandler>(), nullptr);

  auto& text = object.AddComponent<ui::Text>();
  EXPECT_EQ(object.GetComponent<ui::Graphic>(), &text) << "a component added after a miss is found";
  EXPECT_EQ(object.GetComponent<ui::Image>(), nullptr);

  auto& image = object.AddComponent<ui::Image>();
  EXPECT_EQ(object.GetComponent<ui::Graphic>(), &text) << "the first graphic still wins";
  EXPECT_EQ(object.GetComponent<ui::Image>(), &image);

  auto& clickable = object.AddComponent<Clickable>();
  ui::PointerClickHandler* handler = object.GetComponent<ui::PointerClickHandler>();
  EXPECT_EQ(handler, static_cast<ui::PointerClickHandler*>(&clickable)) << "an interface resolves to its base";
  EXPECT_EQ(object.GetComponent<ui::PointerClickHandler>(), handler) << "and again from memory";
}

}  // namespace
}  // namespace engine
