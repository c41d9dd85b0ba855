#include "engine/ui/drawn_copy.h"

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

namespace {

// Every copied object bears this name: a search by name for a live part of
// the scene never lands on a picture of it.
constexpr const char* kPartName = "Part";

void CopyGraphic(const Graphic& from, Graphic& to) {
  to.color = from.color;
  to.raycastTarget = false;
}

void CopyDrawing(const Component& component, GameObject& to) {
  if (!component.Enabled()) return;
  if (auto* image = dynamic_cast<const Image*>(&component)) {
    auto& copy = to.AddComponent<Image>();
    CopyGraphic(*image, copy);
    copy.sprite = image->sprite;
    copy.type = image->type;
    copy.preserveAspect = image->preserveAspect;
  } else if (auto* text = dynamic_cast<const Text*>(&component)) {
    auto& copy = to.AddComponent<Text>();
    CopyGraphic(*text, copy);
    copy.text = text->text;
    copy.fontSize = text->fontSize;
    copy.bold = text->bold;
    copy.align = text->align;
  } else if (auto* group = dynamic_cast<const CanvasGroup*>(&component)) {
    to.AddComponent<CanvasGroup>().alpha = group->alpha;
  } else if (dynamic_cast<const RectMask*>(&component)) {
    to.AddComponent<RectMask>();
  } else if (auto* canvas = dynamic_cast<const Canvas*>(&component)) {
    to.AddComponent<Canvas>().sortingOrder = canvas->sortingOrder;
  }
}

void CopyTree(const GameObject& from, GameObject& to) {
  to.rect = from.rect;
  for (const auto& component : from.Components()) CopyDrawing(*component, to);
  for (const GameObject* child : from.Children())
    if (child->ActiveSelf()) CopyTree(*child, to.GetScene().CreateObject(kPartName, &to));
}

}  // namespace

GameObject& MakeDrawnCopy(const GameObject& source, const std::string& name) {
  Scene& scene = source.GetScene();
  GameObject& copy = scene.CreateObject(name);
  CopyTree(source, copy);
  // A fade of its own on top, which also keeps the whole picture from hits.
  CanvasGroup* group = copy.GetComponent<CanvasGroup>();
  if (!group) group = &copy.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  return copy;
}

}  // namespace engine::ui
