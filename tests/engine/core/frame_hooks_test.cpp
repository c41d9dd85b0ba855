// The services above the core take their turn in the frame through hooks:
// each phase at its place in the documented frame order, the hooks of a phase
// in the order they were added; a class-wide service is made from the runtime
// and adds its own; class-wide objects go newest first, after the scene.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

using engine::FramePhase;

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
 public:
  explicit Probe(Journal& journal) : journal_(journal) {}

 protected:
  void Start() override { journal_.push_back("start"); }
  void Frame() override { journal_.push_back("frame"); }
  void OnDestroy() override { journal_.push_back("scene goes"); }

 private:
  Journal& journal_;
};

// Where the class-wide objects below write as they go: made first, it goes last.
struct Witness {
  Journal* journal = nullptr;
};

// What the objects below share: they note their going in the witness's journal.
class Noted {
 public:
  Noted(engine::Runtime& runtime, std::string name)
      : journal_(*runtime.ClassWide<Witness>().journal), name_(std::move(name)) {}
  ~Noted() { journal_.push_back(name_ + " goes"); }

 private:
  Journal& journal_;
  std::string name_;
};

// A service as the layers above make them: from the runtime, adding its hook.
struct Ticker : Noted {
  explicit Ticker(engine::Runtime& runtime) : Noted(runtime, "ticker") {
    runtime.AddFrameHook(FramePhase::Input, [this] { ++ticks; });
  }
  int ticks = 0;
};

struct Late : Noted {
  explicit Late(engine::Runtime& runtime) : Noted(runtime, "late") {}
};

// Reaches for an object not made yet on its way out.
struct ReachesOut : Noted {
  explicit ReachesOut(engine::Runtime& runtime) : Noted(runtime, "reacher"), runtime_(runtime) {}
  ~ReachesOut() { runtime_.ClassWide<Late>(); }
  engine::Runtime& runtime_;
};

// Made without the runtime, as plain class-wide records are.
struct Plain {
  int value = 0;
};

// Reaches on its way out for a plain record that, made after it, went first.
struct ReachesBack : Noted {
  explicit ReachesBack(engine::Runtime& runtime) : Noted(runtime, "back-reacher"), runtime_(runtime) {}
  ~ReachesBack() { *seen = runtime_.ClassWide<Plain>().value; }
  engine::Runtime& runtime_;
  int* seen = nullptr;
};

class FrameHooksTest : public ::testing::Test {
 protected:
  FrameHooksTest() {
    runtime.GetLog().SetEcho(false);
    runtime.ClassWide<Witness>().journal = &journal;
  }
  void Hook(FramePhase phase, const std::string& line) {
    runtime.AddFrameHook(phase, [this, line] { journal.push_back(line); });
  }
  Journal journal;
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

TEST_F(FrameHooksTest, EachPhaseRunsAtItsPlaceInTheFrameAndItsHooksInTheOrderAdded) {
  runtime.ActiveScene().CreateObject("A").AddComponent<Probe>(journal);
  Hook(FramePhase::Input, "keys");
  Hook(FramePhase::TimeAdvanced, "sound");
  Hook(FramePhase::Input, "pointer");
  Hook(FramePhase::TimeAdvanced, "ads");
  runtime.Frame(0.25f);
  runtime.Frame(0.25f);
  EXPECT_EQ(journal, (Journal{"sound", "ads", "start", "keys", "pointer", "frame",  //
                              "sound", "ads", "keys", "pointer", "frame"}));
}

TEST_F(FrameHooksTest, AHookRunsAfterTheFramesTimeHasAdvanced) {
  std::vector<double> seen;
  runtime.AddFrameHook(FramePhase::TimeAdvanced, [&] {
    seen.push_back(runtime.GetTime().UnscaledTime());
    seen.push_back(runtime.GetTime().UnscaledDeltaTime());
  });
  runtime.GetTime().SetTimeScale(0);
  runtime.Frame(0.5f);
  runtime.Frame(0.25f);
  EXPECT_EQ(seen, (std::vector<double>{0.5, 0.5, 0.75, 0.25})) << "real time, whatever the time scale";
}

TEST_F(FrameHooksTest, AHookAddedByAHookRunsInTheSameFrameAfterTheOthers) {
  bool added = false;
  runtime.AddFrameHook(FramePhase::Input, [&] {
    journal.push_back("first");
    if (!std::exchange(added, true)) Hook(FramePhase::Input, "newcomer");
  });
  Hook(FramePhase::Input, "second");
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);
  EXPECT_EQ(journal, (Journal{"first", "second", "newcomer", "first", "second", "newcomer"}));
}

TEST_F(FrameHooksTest, AClassWideServiceIsMadeFromTheRuntimeOnceAndTicksFromThenOn) {
  runtime.Frame(0.1f);
  Ticker& ticker = runtime.ClassWide<Ticker>();
  EXPECT_EQ(&runtime.ClassWide<Ticker>(), &ticker);
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);
  EXPECT_EQ(ticker.ticks, 2);
}

TEST(ClassWideTeardownTest, TheSceneGoesFirstThenTheNewestObjectEvenOneMadeOnTheWayOut) {
  Journal journal;
  {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime{prefs};
    runtime.GetLog().SetEcho(false);
    runtime.ClassWide<Witness>().journal = &journal;
    runtime.ActiveScene().CreateObject("A").AddComponent<Probe>(journal);
    runtime.ClassWide<Plain>().value = 7;
    runtime.ClassWide<ReachesOut>();
    runtime.ClassWide<Ticker>();
    EXPECT_EQ(runtime.ClassWide<Plain>().value, 7);
  }
  EXPECT_EQ(journal, (Journal{"scene goes", "ticker goes", "reacher goes", "late goes"}));
}

TEST(ClassWideTeardownTest, AnObjectAlreadyGoneIsMadeAnewForOneThatAsksOnItsWayOut) {
  Journal journal;
  int seen = -1;
  {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime{prefs};
    runtime.GetLog().SetEcho(false);
    runtime.ClassWide<Witness>().journal = &journal;
    runtime.ClassWide<ReachesBack>().seen = &seen;
    runtime.ClassWide<Plain>().value = 7;
    EXPECT_EQ(runtime.ClassWide<Plain>().value, 7) << "asked for again, the same record";
  }
  EXPECT_EQ(seen, 0) << "a fresh record, not the one that went";
  EXPECT_EQ(journal, (Journal{"back-reacher goes"}));
}

}  // namespace
