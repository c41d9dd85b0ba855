/*
 * Checks LateOpenedStore, which keeps writes in memory and answers reads from them until the real
 * store is opened, then hands them over and passes calls on. The second constructor argument says
 * whether to open at once. Opener supplies a MemoryPreferences as the real store, counts the
 * attempts and can make some of them fail.
 */
#include "engine/storage/late_opened_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// The real store as the opener makes it, watched from the test.
struct Opener {
  // Not owned: the LateOpenedStore holds the store, so this is valid only while that lives. It is
  // null until an opening succeeds.
  MemoryPreferences* made = nullptr;
  int calls = 0;
  // How many of the next calls throw before one succeeds.
  int failuresLeft = 0;
  std::map<std::string, PreferenceValue> saved;  // what the real store holds from before

  // The returned function keeps a pointer to this Opener, so the tests declare the Opener before
  // the store that uses it.
  LateOpenedStore::Opener Get() {
    return [this] {
      ++calls;
      if (failuresLeft > 0) {
        --failuresLeft;
        throw std::runtime_error("no store");
      }
      auto store = std::make_unique<MemoryPreferences>();
      // This counts as a write of its own, so it is skipped when nothing is saved; the hand-over
      // test then sees a WriteCount of exactly 1.
      if (!saved.empty()) store->SetMany(saved);
      made = store.get();
      return store;
    };
  }
};

TEST(LateOpenedStore, HoldsWritesUntilOpenedThenHandsThemOverInOneWrite) {
  Opener opener;
  LateOpenedStore store(opener.Get(), false);
  EXPECT_EQ(store.SetInt("coins", 5), WriteOutcome::Written);
  EXPECT_EQ(store.SetString("game", "first"), WriteOutcome::Written);
  EXPECT_EQ(store.SetString("gone", "soon"), WriteOutcome::Written);
  EXPECT_EQ(store.Delete("gone"), WriteOutcome::Written);
  EXPECT_EQ(opener.calls, 0);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(store.HasKey("gone"));
  // Four held calls leave two keys, coins and game, since gone was written and deleted again.
  EXPECT_EQ(store.All().size(), 2u);

  store.Open();
  ASSERT_TRUE(store.IsOpen());
  ASSERT_NE(opener.made, nullptr);
  EXPECT_EQ(opener.made->WriteCount(), 1);
  EXPECT_EQ(opener.made->All(), store.All());
  EXPECT_EQ(opener.made->GetString("game"), "first");
  EXPECT_FALSE(opener.made->HasKey("gone"));

  // From now on every call is the real store's.
  store.SetInt("coins", 7);
  EXPECT_EQ(opener.made->GetInt("coins"), 7);
  // Opening a second time must do nothing: the opener's count stays at 1.
  store.Open();
  EXPECT_EQ(opener.calls, 1);
}

TEST(LateOpenedStore, OpenedAtOnceReadsWhatIsSaved) {
  Opener opener;
  opener.saved = {{"coins", PreferenceValue{std::int64_t{40}}}};
  LateOpenedStore store(opener.Get(), true);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(store.GetInt("coins"), 40);
  EXPECT_EQ(opener.made->WriteCount(), 1);  // only the test's own setup: nothing was held
}

TEST(LateOpenedStore, AStoreThatCannotOpenKeepsTheWritesForTheNextTry) {
  Opener opener;
  opener.failuresLeft = 1;
  LateOpenedStore store(opener.Get(), false);
  store.SetInt("coins", 3);
  EXPECT_THROW(store.Open(), std::runtime_error);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.GetInt("coins"), 3);
  // The one planned failure is used up, so this try gets a store and the held coins go into it.
  store.Open();
  ASSERT_TRUE(store.IsOpen());
  EXPECT_EQ(opener.made->GetInt("coins"), 3);
}

}  // namespace
}  // namespace engine
