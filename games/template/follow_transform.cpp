/*
 * Copies parent-relative values, so the poses match only while both objects share parent and
 * anchors.
 */
#include "games/template/follow_transform.h"

namespace numbricks {

void FollowTransform::Frame() {
  const engine::GameObject* followed = target.Get();
  // Without a target, the last pose stays.
  if (!followed) return;
  engine::RectTransform& r = gameObject().rect;
  r.anchoredPosition = followed->rect.anchoredPosition;
  r.localScale = followed->rect.localScale;
  r.rotation = followed->rect.rotation;
}

}  // namespace numbricks
