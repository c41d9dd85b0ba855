// A drawn copy shows what its source shows, where it shows it, and nothing
// else: no behaviour, no hits, and it outlives its source.

#include "engine/ui/drawn_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

// What one object adds to a frame, as the painter reads it.
struct Drawn {
  std::vector<float> corners;  // x, y of each world corner
  float alpha;
  bool clipped;
  std::array<float, 4> clip;
  std::vector<std::string> faces;  // its enabled graphics, in order

  // The defaulted comparison is exact, floats included, so a copy passes only if its corners,
  // alpha and clip come out bit for bit equal in value to the source's, not merely close.
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Flattens the look of a graphic into one string, so that two faces compare with == and a mismatch
// prints readably. Sprites are told apart by name alone. A component that is neither an Image nor
// a Text gives an empty string.
std::string Face(const Component& c) {
  const auto colour = [](const ui::Graphic& g) {
    return std::to_string(g.color.r) + "," + std::to_string(g.color.g) + "," + std::to_string(g.color.b) + "," +
           std::to_string(g.color.a);
  };
  if (auto* image = dynamic_cast<const ui::Image*>(&c))
    return "image " + colour(*image) + (image->sprite ? " " + image->sprite->name : "") +
           (image->type == ui::Image::Type::Sliced ? " sliced" : "") + (image->preserveAspect ? " aspect" : "");
  if (auto* text = dynamic_cast<const ui::Text*>(&c))
    return "text " + colour(*text) + " '" + text->text + "' " + std::to_string(text->fontSize) +
           (text->bold ? " bold" : "") + " align " + std::to_string(static_cast<int>(text->align));
  return {};
}

// The frame's items under root, as the painter would draw them.
std::vector<Drawn> DrawnUnder(const Scene& scene, const GameObject& root) {
  // The draw order covers the whole scene, source and copy together, so each item is kept or
  // dropped by the root it hangs from. The painter's order is preserved, which makes the
  // comparison of two lists a check of order as well.
  std::vector<Drawn> out;
  for (const ui::DrawItem& item : ui::DrawOrder(scene)) {
    const GameObject* top = item.object;
    while (top->Parent()) top = top->Parent();
    if (top != &root) continue;
    Drawn d{{}, item.alpha, item.clipped, {item.clip.x, item.clip.y, item.clip.width, item.clip.height}, {}};
    for (const Vec2 corner : layout::WorldCorners(*item.object)) d.corners.insert(d.corners.end(), {corner.x, corner.y});
    // A disabled graphic adds no face, but its object's item stays in the list with its corners,
    // alpha and clip.
    for (const auto& c : item.object->Components())
      if (c->Enabled() && dynamic_cast<const ui::Graphic*>(c.get())) d.faces.push_back(Face(*c));
    out.push_back(d);
  }
  return out;
}

// Lists root and its descendants breadth first. The vector grows while it is walked, so the loop
// goes by index: push_back may reallocate and would invalidate an iterator.
std::vector<const GameObject*> Subtree(const GameObject& root) {
  std::vector<const GameObject*> all{&root};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (const GameObject* child : all[i]->Children()) all.push_back(child);
  return all;
}

class DrawnCopyTest : public ::testing::Test {
 protected:
  DrawnCopyTest() {
    // A board placed off the canvas' origin, scaled, half faded and masked,
    // with a turned brick crossing its edge, a caption, a control, a hidden
    // part and a disabled picture.
    board = &scene().CreateObject("Board");
    board->rect.SetAnchors({0, 0});
    // With the pivot in the bottom-left corner, the board covers x 120 to 720 and y 300 to 975 on
    // the canvas: 800 x 900 scaled by 0.75.
    board->rect.pivot = {0, 0};
    board->rect.anchoredPosition = {120, 300};
    board->rect.sizeDelta = {800, 900};
    board->rect.localScale = {0.75f, 0.75f};
    board->AddComponent<ui::Image>().color = Rgba::Hex(0x806040);
    board->AddComponent<ui::RectMask>();
    board->AddComponent<ui::CanvasGroup>().alpha = 0.5f;
    // Before its turn the brick spans x 660 to 860 and y 750 to 950 in the board's own units, so
    // it passes both the right edge at 800 and the top at 900 and the mask has something to cut.
    GameObject& brick = Box("Brick", {760, 850}, {200, 200}, *board);
    brick.rect.rotation = 30;
    auto& face = brick.AddComponent<ui::Image>();
    face.color = Rgba::Hex(0xe04040);
    face.type = ui::Image::Type::Sliced;
    auto& number = Box("Number", {100, 100}, {200, 200}, brick).AddComponent<ui::Text>();
    number.text = "64";
    number.bold = true;
    number.fontSize = 90;
    GameObject& control = Box("Control", {100, 100}, {150, 80}, *board);
    control.AddComponent<ui::Image>().color = Rgba::Hex(0x40e040);
    control.AddComponent<ui::Button>();
    Box("Hidden", {400, 400}, {100, 100}, *board).AddComponent<ui::Image>();
    // Switched off after its image is added, so it has a face that must show up neither in the
    // source's frame nor among the copy's parts.
    board->Find("Hidden")->SetActive(false);
    GameObject& faded = Box("Faded", {400, 600}, {100, 100}, *board);
    // The object stays active and only its picture is off, so it still yields an item, one without
    // faces.
    faded.AddComponent<ui::Image>().SetEnabled(false);
    driver.Step();
  }

  Scene& scene() { return runtime.ActiveScene(); }
  // Anchoring to {0, 0} makes the centre count from the parent's bottom-left corner, before the
  // parent's own scale and rotation are applied.
  GameObject& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject& parent) {
    GameObject& o = scene().CreateObject(name, &parent);
    o.rect.SetAnchors({0, 0});
    o.rect.anchoredPosition = centre;
    o.rect.sizeDelta = size;
    return o;
  }

  // Members are built in this order and torn down in reverse: the runtime is given prefs and the
  // driver is given the runtime, so neither may move above what it refers to.
  MemoryPreferences prefs;
  Runtime runtime{prefs};
  HeadlessDriver driver{runtime};
  GameObject* board = nullptr;
};

TEST_F(DrawnCopyTest, DrawsWhatItsSourceDrawsWhereItDrawsIt) {
  // Read before the copy exists, so making the copy cannot influence what it is measured against.
  const std::vector<Drawn> source = DrawnUnder(scene(), *board);
  // Stops the test here if the board drew nothing, since two empty lists would compare equal
  // below.
  ASSERT_EQ(source.size(), 5u) << "the board, the brick, its number, the control and the faded part";
  GameObject& copy = ui::MakeDrawnCopy(*board, "Copy");
  EXPECT_EQ(DrawnUnder(scene(), copy), source);
  EXPECT_EQ(scene().Roots().back(), &copy) << "drawn over what came before it";
}

TEST_F(DrawnCopyTest, HoldsNoBehaviourTakesNoHitsAndOutlivesItsSource) {
  GameObject& copy = ui::MakeDrawnCopy(*board, "Copy");
  // Taken while the source is still active and alive, to compare with after it is gone.
  const std::vector<Drawn> before = DrawnUnder(scene(), copy);
  std::set<std::string> sourceNames;
  for (const GameObject* o : Subtree(*board)) sourceNames.insert(o->Name());
  const std::vector<const GameObject*> parts = Subtree(copy);
  for (const GameObject* part : parts) {
    const GameObject& o = *part;
    for (const auto& c : o.Components())
      EXPECT_TRUE(dynamic_cast<const ui::Graphic*>(c.get()) || dynamic_cast<const ui::CanvasGroup*>(c.get()) ||
                  dynamic_cast<const ui::RectMask*>(c.get()))
          << o.Path() << " holds a " << c->TypeName();
    EXPECT_FALSE(sourceNames.contains(o.Name())) << "a search by a part's name finds the source only";
  }
  // One part for each of the five drawn items; the hidden object gets no counterpart.
  EXPECT_EQ(parts.size(), 5u);
  // Under the control's middle: the source answers, its copy never does.
  const Vec2 control = layout::WorldPosition(*board->Find("Control"));
  // The control's middle lies at (195, 375): 120 + 0.75 * 100 and 300 + 0.75 * 100. The copy is
  // the later root and lies on top there, so it would win this test if it took hits.
  EXPECT_EQ(ui::HitTest(scene(), control), board->Find("Control"));
  // With the source out of the way, the copy is what remains under the point, and the answer must
  // be nothing.
  board->SetActive(false);
  EXPECT_EQ(ui::HitTest(scene(), control), nullptr);

  Ref<GameObject> kept(&copy);
  scene().Destroy(*board);
  driver.Step();
  // The reference must still be set before it is dereferenced in the comparison that follows.
  ASSERT_TRUE(kept);
  EXPECT_EQ(DrawnUnder(scene(), *kept), before);
}

}  // namespace
}  // namespace engine
