#include "games/template/picture_once.h"

#include <gtest/gtest.h>

#include "art/sprites.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace numbricks {
namespace {

// The picture a template remembers is the one the current runtime's cache
// holds: found once per runtime, and found again when another runtime asks.
TEST(PictureOnce, GivesTheCurrentRuntimesPictureLookingItUpOncePerRuntime) {
  int finds = 0;
  PictureOnce tile([&finds] {
    ++finds;
    return art::RoundedRectSprite(40, 8);
  });
  engine::MemoryPreferences outerPrefs, innerPrefs;
  engine::Runtime outer{outerPrefs};
  const engine::ui::SpriteRef first = tile.Get();
  EXPECT_EQ(tile.Get(), first);
  EXPECT_EQ(first, art::RoundedRectSprite(40, 8)) << "the cache's own picture";
  EXPECT_EQ(finds, 1) << "looked up once";
  {
    engine::Runtime inner{innerPrefs};
    const engine::ui::SpriteRef second = tile.Get();
    EXPECT_EQ(second, art::RoundedRectSprite(40, 8)) << "the inner runtime's picture";
    EXPECT_NE(second, first);
    EXPECT_EQ(finds, 2);
  }
  EXPECT_EQ(tile.Get(), first) << "the outer runtime's picture again";
}

}  // namespace
}  // namespace numbricks
