// GetComponent remembers its answers per type, and a search below an object
// how many components of a type each object has: they must follow components
// added later, and interfaces must resolve to the same object as a cast would.

#include <gtest/gtest.h>

#include <vector>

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

// What each object holds, in the order added; a search counts once, then
// one more component is added and the search must see it.
TEST(ComponentLookupTest, ASearchBelowFollowsComponentsAddedAfterItCounted) {
  enum class Add { Text, Image, Clickable };
  struct Case {
    const char* what;
    std::vector<Add> before;
    Add added;
    std::size_t graphicsBefore, graphicsAfter;
  };
  const Case cases[] = {
      {"none, then a first graphic", {}, Add::Text, 0, 1},
      {"one, then a second", {Add::Text}, Add::Image, 1, 2},
      {"two, then a third", {Add::Text, Add::Image}, Add::Text, 2, 3},
      {"one, then no graphic", {Add::Image}, Add::Clickable, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPreferences prefs;
    Runtime runtime(prefs);
    GameObject& parent = runtime.ActiveScene().CreateObject("Parent");
    GameObject& object = runtime.ActiveScene().CreateObject("Thing", &parent);
    const auto add = [&object](Add kind) -> Component& {
      switch (kind) {
        case Add::Text: return object.AddComponent<ui::Text>();
        case Add::Image: return object.AddComponent<ui::Image>();
        case Add::Clickable: return object.AddComponent<Clickable>();
      }
      return object.AddComponent<Clickable>();
    };
    for (Add kind : c.before) add(kind);
    EXPECT_EQ(parent.GetComponentsInChildren<ui::Graphic>().size(), c.graphicsBefore);
    Component& added = add(c.added);
    const std::vector<ui::Graphic*> after = parent.GetComponentsInChildren<ui::Graphic>();
    ASSERT_EQ(after.size(), c.graphicsAfter);
    if (auto* graphic = dynamic_cast<ui::Graphic*>(&added)) {
      EXPECT_EQ(after.back(), graphic) << "the newest comes last";
    }
  }
}

}  // namespace
}  // namespace engine
