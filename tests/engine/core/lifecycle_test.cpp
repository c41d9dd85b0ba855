// The documented component lifecycle: creation order, start before the first
// frame, deferred and delayed destruction, timed tasks that die with their
// object, scene reloads that keep class-wide objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

using engine::GameObject;

// Runs components inside a real runtime, with a headless driver that steps frames by hand, and
// checks which callbacks they get and in what order. Most lifecycle tests attach a Probe, whose
// callbacks append "tag:event" to the fixture's shared Journal, then compare the whole list or its
// last entry. Creating and destroying objects takes effect partly at the call and partly in the
// next step, so the place of each driver call among the checks matters. The later tests build
// their own runtime and cover sibling order, path lookup and the remembered lists of components
// that take frames.
struct Journal {
  std::vector<std::string> lines;
};

// Writes to a journal it holds by reference, so the journal has to outlive the component. Frames
// are only counted, not logged, which keeps the expected journals independent of how many steps a
// test runs.
class Probe : public engine::Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  int frames = 0;

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Frame() override { ++frames; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const std::string& what) { journal_.lines.push_back(tag_ + ":" + what); }
  Journal& journal_;
  std::string tag_;
};

// Members are destroyed in reverse order of declaration: the driver goes before the runtime it
// steps, and the runtime before the preferences and the journal. Reordering them would break that.
class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { runtime.GetLog().SetEcho(false); }
  Journal journal;  // outlives the runtime, whose teardown still writes to it
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  // Asks the runtime on each call instead of keeping a reference, so a test gets whichever scene
  // is active at that moment.
  engine::Scene& scene() { return runtime.ActiveScene(); }
};

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
  GameObject& object = scene().CreateObject("A");
  auto& probe = object.AddComponent<Probe>(journal, "a");
  // Create and enable have run by the time AddComponent returns on an active object; start waits
  // for the first step.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:create", "a:enable"}));
  EXPECT_EQ(probe.frames, 0);

  driver.Step();
  EXPECT_EQ(journal.lines.back(), "a:start");
  EXPECT_EQ(probe.frames, 1) << "start comes before the first frame, in the same frame";

  object.SetActive(false);
  driver.Step();
  EXPECT_EQ(probe.frames, 1) << "an inactive object gets no frames";
  // Switching back on logs a second enable, but neither create nor start again: those two appear
  // once in the final list.
  object.SetActive(true);
  scene().Destroy(object);
  EXPECT_EQ(journal.lines.back(), "a:enable") << "destruction waits for the end of the frame";
  driver.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:disable", "a:enable",
                                                     "a:disable", "a:destroy"}));
}

// Instantiate holds back OnCreate until the template's function has returned. Reader writes down
// what it can see at that moment, so the recorded text shows whether later field changes and
// children were already in place.
TEST_F(LifecycleTest, TemplateCopiesCreateComponentsOnceTheWholeCopyIsBuilt) {
  std::vector<std::string> seenAtCreate;
  struct Reader : engine::Component {
    explicit Reader(std::vector<std::string>& out) : out_(out) {}
    int configured = 0;
    void OnCreate() override {
      out_.push_back("configured=" + std::to_string(configured) + " children=" +
                     std::to_string(gameObject().ChildCount()));
    }
    std::vector<std::string>& out_;
  };
  engine::Prefab prefab{"Copy", {}, [&](GameObject& root) {
                          auto& reader = root.AddComponent<Reader>(seenAtCreate);
                          reader.configured = 7;  // a field set by the template after adding
                          root.GetScene().CreateObject("Child", &root);
                        }};
  GameObject& parent = scene().CreateObject("Parent");
  GameObject& copy = scene().Instantiate(prefab, &parent);
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.Name(), "Copy");
  // Had OnCreate run inside AddComponent, the text would be "configured=0 children=0", since both
  // the 7 and the child come after that call.
  EXPECT_EQ(seenAtCreate, (std::vector<std::string>{"configured=7 children=1"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedWhenFirstActivated) {
  GameObject& object = scene().CreateObject("Hidden");
  object.SetActive(false);
  // Adding to an inactive object logs nothing, and stepping does not change that. The final check
  // comes after a step, so it fixes the order of the three callbacks but not whether create
  // already runs inside SetActive.
  object.AddComponent<Probe>(journal, "h");
  EXPECT_TRUE(journal.lines.empty());
  driver.Step();
  EXPECT_TRUE(journal.lines.empty());
  object.SetActive(true);
  driver.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"h:create", "h:enable", "h:start"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndTheirHandlesEmpty) {
  GameObject& parent = scene().CreateObject("P");
  GameObject& child = scene().CreateObject("C", &parent);
  child.AddComponent<Probe>(journal, "c");
  // The handles are what can be asked after the step. The plain references to parent and child
  // must not be used any more once the objects are gone, whereas a Ref then tests false.
  engine::Ref<GameObject> parentRef(parent), childRef(child);
  scene().Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  driver.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal.lines.back(), "c:destroy");
}

TEST_F(LifecycleTest, DelayedDestructionFollowsScaledTime) {
  GameObject& object = scene().CreateObject("Effect");
  engine::Ref<GameObject> ref(object);
  scene().Destroy(object, 1.5f);
  // Total scaled time is 1.4 here, still 1.4 after five seconds at scale 0, and 1.6 after the last
  // run. The margin of 0.1 on either side of 1.5 keeps frame rounding from deciding the result.
  driver.RunFor(1.4f);
  EXPECT_TRUE(ref);
  runtime.GetTime().SetTimeScale(0);
  driver.RunFor(5.0f);
  EXPECT_TRUE(ref) << "a paused game keeps its effects";
  runtime.GetTime().SetTimeScale(1);
  driver.RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ATimedTaskWhoseObjectIsDestroyedNeverCallsBack) {
  GameObject& object = scene().CreateObject("Mover");
  auto& probe = object.AddComponent<Probe>(journal, "m");
  int steps = 0;
  bool calledBack = false;
  // A task function is called again until it returns true. The count has to be below 10 when the
  // object is destroyed, or the task would have ended by itself and the last comparison would
  // prove nothing.
  probe.StartTask([&] { return ++steps >= 10; });
  probe.StartDelay(0.5f, [&] { calledBack = true; });
  driver.RunFor(0.1f);
  // Taken from the run instead of written as a number, because how many steps fit in 0.1 seconds
  // depends on the driver's frame length.
  const int stepsBefore = steps;
  scene().Destroy(object);
  // Runs well past the 0.5 second delay, so a callback that was merely postponed would show up.
  // The task count of 0 then shows that both tasks were removed, not just skipped.
  driver.RunFor(1.0f);
  EXPECT_FALSE(calledBack);
  EXPECT_EQ(steps, stepsBefore + 1) << "the destroying frame still advances tasks, later ones do not";
  EXPECT_EQ(scene().TaskCount(), 0u);
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesTimedTasksWhileUnscaledTimeRuns) {
  GameObject& object = scene().CreateObject("Waiter");
  auto& probe = object.AddComponent<Probe>(journal, "w");
  bool fired = false;
  probe.StartDelay(0.25f, [&] { fired = true; });
  runtime.GetTime().SetTimeScale(0);
  const double unscaledBefore = runtime.GetTime().UnscaledTime();
  // Two unscaled seconds are eight times the delay, so a delay counting unscaled time would have
  // fired here. Once the scale is back at 1, the run of 0.25 has to supply the whole delay.
  driver.RunFor(2.0f);
  EXPECT_FALSE(fired);
  EXPECT_NEAR(runtime.GetTime().UnscaledTime() - unscaledBefore, 2.0, 1e-3);
  EXPECT_EQ(runtime.GetTime().DeltaTime(), 0.0f);
  runtime.GetTime().SetTimeScale(1);
  driver.RunFor(0.25f);
  EXPECT_TRUE(fired);
}

// The count is of frames stepped after StartDelay. With frames of 0.1 a delay of 0.25 sees 0.1,
// 0.2 and 0.3, and fires in the third. A delay of 0 still needs one frame, so it does not fire
// inside StartDelay. Fifteen frames of 1/60 add up to exactly 0.25 on paper, so rounding must not
// push the callback to a sixteenth.
TEST_F(LifecycleTest, ADelayFiresInTheFrameThatReachesIt) {
  struct Case {
    float delay;
    float frame;
    int framesUntilFired;
  };
  const Case cases[] = {{0.25f, 1.0f / 60, 15}, {0.25f, 0.1f, 3}, {0.0f, 1.0f / 60, 1}, {1.0f, 0.5f, 2}};
  for (const Case& c : cases) {
    GameObject& object = scene().CreateObject("Delay");
    auto& probe = object.AddComponent<Probe>(journal, "d");
    int frames = 0;
    bool fired = false;
    probe.StartDelay(c.delay, [&] { fired = true; });
    // The limit turns a delay that never fires into a failed comparison instead of an endless
    // loop.
    while (!fired && frames < 1000) {
      driver.Step(c.frame);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilFired) << "delay " << c.delay << " frame " << c.frame;
    scene().Destroy(object);
    // A frame of zero length carries out the destruction without advancing time. It also ends any
    // task left over, whose callback would otherwise write to this round's local flag.
    driver.Step(0);
  }
}

TEST_F(LifecycleTest, ATaskMayStartAnotherTaskAndDestroyItsOwnObject) {
  GameObject& object = scene().CreateObject("Chain");
  auto& probe = object.AddComponent<Probe>(journal, "x");
  int second = 0;
  // The outer task runs at once, inside StartTask: it starts the inner task, whose first step
  // makes the count 1, queues the destruction and finishes. The first frame brings the count to 2
  // before the object goes, so the inner task never reaches the 3 at which it would end by itself.
  probe.StartTask([&] {
    probe.StartTask([&] { return ++second == 3; });
    scene().Destroy(object);
    return true;
  });
  EXPECT_EQ(second, 1) << "a new task takes its first step at once";
  driver.Step();
  driver.Step();
  EXPECT_EQ(second, 2) << "the owner was destroyed at the end of the first frame";
}

TEST_F(LifecycleTest, ATaskStartedDuringAFrameTakesItsNextStepInTheNextFrame) {
  struct Starter : engine::Component {
    // Frame dereferences this through the task, so it has to be set between AddComponent and the
    // first step.
    std::vector<long>* steps = nullptr;
    bool started = false;
    void Frame() override {
      if (started) return;
      started = true;
      // The first step is taken here, within frame 1. If the same frame also advanced the new
      // task, the list would start 1, 1 instead of 1, 2.
      StartTask([this] {
        steps->push_back(runtime().GetTime().FrameCount());
        return steps->size() == 3;
      });
    }
  };
  std::vector<long> steps;
  auto& starter = scene().CreateObject("Starter").AddComponent<Starter>();
  starter.steps = &steps;
  // Five frames for three steps: the two spare ones show that the task is not called again after
  // returning true.
  for (int i = 0; i < 5; ++i) driver.Step();
  EXPECT_EQ(steps, (std::vector<long>{1, 2, 3}));
}

TEST_F(LifecycleTest, SceneReloadRebuildsTheSceneAndKeepsClassWideObjects) {
  struct Counter {
    int value = 0;
  };
  int builds = 0;
  runtime.RegisterScene("Main", [&](engine::Scene& s) {
    ++builds;
    // The tag carries the build number, so "r1:destroy" can only come from the probe of the first
    // build.
    s.CreateObject("Root").AddComponent<Probe>(journal, "r" + std::to_string(builds));
  });
  runtime.LoadScene("Main");
  runtime.ClassWide<Counter>().value = 42;
  driver.Step();
  engine::Ref<GameObject> oldRoot(runtime.ActiveScene().Roots().front());

  // A reload asked for during a frame happens at its end.
  struct Reloader : engine::Component {
    void Frame() override { runtime().LoadScene("Main"); }
  };
  // Only the old root gets the Reloader. The scene function does not add one, so the rebuilt scene
  // asks for no further reload.
  oldRoot->AddComponent<Reloader>();
  driver.Step();
  driver.Step();
  EXPECT_FALSE(oldRoot);
  EXPECT_GE(builds, 2);
  EXPECT_EQ(runtime.ClassWide<Counter>().value, 42);
  EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "r1:destroy"), journal.lines.end());
}

TEST(HierarchyTest, SiblingOrderAndReparenting) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  auto& scene = runtime.ActiveScene();
  GameObject& parent = scene.CreateObject("P");
  GameObject& a = scene.CreateObject("A", &parent);
  GameObject& b = scene.CreateObject("B", &parent);
  GameObject& c = scene.CreateObject("C", &parent);
  // The children go from A, B, C to B, C, A, which gives A index 2. Moving C to index 0 then makes
  // it C, B, A.
  a.SetAsLastSibling();
  EXPECT_EQ(parent.Child(0).Name(), "B");
  EXPECT_EQ(a.SiblingIndex(), 2);
  c.SetSiblingIndex(0);
  EXPECT_EQ((std::vector<std::string>{parent.Child(0).Name(), parent.Child(1).Name(), parent.Child(2).Name()}),
            (std::vector<std::string>{"C", "B", "A"}));
  GameObject& other = scene.CreateObject("Q");
  b.SetParent(&other);
  EXPECT_EQ(b.Path(), "Q/B");
  EXPECT_EQ(parent.ChildCount(), 2u);
  // Accepting this would make a loop of P and A, each above the other. The refusal leaves P where
  // it was, at the top level.
  parent.SetParent(&a);  // under its own child: refused
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(scene.FindActive("B"), &b);
  EXPECT_EQ(scene.FindActive("Q/B"), &b);
  EXPECT_EQ(other.Find("B"), &b);
}

}  // namespace

// The path matches answer what comparing against the built path answers,
// names with a '/' of their own included: a search by path relies on them.
TEST(HierarchyTest, PathMatchesAgreeWithTheBuiltPath) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  auto& scene = runtime.ActiveScene();
  // The paths built here are "Root", "Root/Board", "Root/Board/Cell", "Root/Board/Cell/a/b", the
  // same with a trailing '/' for the unnamed object, and a second, top-level "Cell".
  GameObject& root = scene.CreateObject("Root");
  GameObject& board = scene.CreateObject("Board", &root);
  GameObject& cell = scene.CreateObject("Cell", &board);
  GameObject& slashed = scene.CreateObject("a/b", &cell);
  GameObject& unnamed = scene.CreateObject("", &slashed);
  GameObject& alone = scene.CreateObject("Cell");
  // Chosen to cut paths at awkward places: inside a name, at a leading or trailing '/', with
  // nothing at all, and longer than the path itself.
  const std::vector<std::string> queries = {"",          "Cell",       "ell",        "/Cell",     "Board/Cell",
                                            "oard/Cell", "Root/Board", "Root/Board/Cell", "/Root/Board/Cell",
                                            "Cell/a/b",  "b",          "/b",         "Cell/a/b/", "a/b/",
                                            "/",         "//",         "Root/Board/Cell/a/b/", "XRoot/Board"};
  for (const GameObject* object : {&root, &board, &cell, &slashed, &unnamed, &alone}) {
    const std::string path = object->Path();
    for (const std::string& query : queries) {
      // PathEndsWith is a plain text suffix test, so "ell" matches "Cell"; whole names do not
      // matter to it.
      EXPECT_EQ(object->PathEndsWith(query), path.ends_with(query)) << '"' << path << "\" ends with \"" << query << '"';
      EXPECT_EQ(object->PathIs(query), path == query) << '"' << path << "\" is \"" << query << '"';
    }
  }
  EXPECT_EQ(scene.FindActive("Board/Cell"), &cell);
  // FindActive is stricter than PathEndsWith: a match has to begin at the start of a name, so
  // cutting into "Board" finds nothing although the text does end the path.
  EXPECT_EQ(scene.FindActive("oard/Cell"), nullptr);
  EXPECT_EQ(scene.FindActive("Cell/a/b"), &slashed);
  EXPECT_EQ(scene.FindActive("b"), &slashed);  // its path ends with "/b"
}

// The first match in scene order (depth first, children in sibling order)
// wins; hidden parts are not searched, and one on its way out does not count
// though what is below it still does until it is gone.
TEST(HierarchyTest, FindActiveTakesTheFirstActiveMatchInSceneOrder) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  auto& scene = runtime.ActiveScene();
  GameObject& top = scene.CreateObject("Top");
  GameObject& hidden = scene.CreateObject("Hidden", &top);
  scene.CreateObject("Counter", &hidden);
  // The Counter below Hidden comes first in scene order, so it would win each search if inactive
  // parents were not skipped.
  hidden.SetActive(false);
  GameObject& doomed = scene.CreateObject("Counter", &top);
  GameObject& belowDoomed = scene.CreateObject("Counter", &doomed);
  GameObject& sibling = scene.CreateObject("Counter", &top);
  GameObject& later = scene.CreateObject("Counter");
  EXPECT_EQ(scene.FindActive("Counter"), &doomed);
  EXPECT_EQ(scene.FindActive("Top/Counter"), &doomed);
  // Destroy only marks the object. The search then passes over it but still goes down to its
  // child, until FlushDestroyed removes both without a frame being run.
  scene.Destroy(doomed);
  EXPECT_EQ(scene.FindActive("Counter"), &belowDoomed);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.FindActive("Counter"), &sibling);
  sibling.SetActive(false);
  EXPECT_EQ(scene.FindActive("Counter"), &later);
  // The one Counter still active is at the top level, and its path is just "Counter".
  EXPECT_EQ(scene.FindActive("Top/Counter"), nullptr);
}

// A part of the scene that took no frames is passed over by later frames;
// whatever way something that takes frames comes into it, it gets them.
TEST(FramedComponentsTest, AQuietSubtreeFramesWhatComesIntoIt) {
  struct Counter : engine::Component {
    int frames = 0;
    void Frame() override { ++frames; }
  };
  // Does not override Frame, which is what makes the part of the scene holding it quiet.
  struct Still : engine::Component {};
  struct Case {
    const char* how;
    // Brings a Counter into the quiet part in one particular way and returns it, so the loop can
    // watch its frames.
    std::function<Counter&(engine::Scene&, GameObject& quiet, GameObject& hidden)> bring;
  };
  const std::vector<Case> cases = {
      {"added to an object in it",
       [](engine::Scene&, GameObject& quiet, GameObject&) -> Counter& { return quiet.Child(0).AddComponent<Counter>(); }},
      {"on a new object made in it",
       [](engine::Scene& scene, GameObject& quiet, GameObject&) -> Counter& {
         return scene.CreateObject("New", &quiet.Child(0)).AddComponent<Counter>();
       }},
      {"moved into it",
       [](engine::Scene& scene, GameObject& quiet, GameObject&) -> Counter& {
         // The component exists before its object enters the quiet part, so the change of parent
         // alone has to make it count there.
         GameObject& outside = scene.CreateObject("Outside");
         Counter& counter = outside.AddComponent<Counter>();
         outside.SetParent(&quiet.Child(0));
         return counter;
       }},
      {"shown in it",
       [](engine::Scene&, GameObject&, GameObject& hidden) -> Counter& {
         hidden.SetActive(true);
         return *hidden.GetComponent<Counter>();
       }},
  };
  for (const Case& c : cases) {
    engine::MemoryPreferences prefs;
    engine::Runtime runtime{prefs};
    engine::HeadlessDriver driver(runtime);
    auto& scene = runtime.ActiveScene();
    GameObject& quiet = scene.CreateObject("Quiet");
    scene.CreateObject("Cell", &quiet).AddComponent<Still>();
    GameObject& hidden = scene.CreateObject("Hidden", &quiet.Child(0));
    hidden.AddComponent<Counter>();
    hidden.SetActive(false);
    for (int i = 0; i < 3; ++i) driver.Step();
    // A change elsewhere makes the next frame list the framed components
    // again; by now the cell's component is known to take none.
    scene.CreateObject("Elsewhere").AddComponent<Still>();
    driver.Step();
    Counter& counter = c.bring(scene, quiet, hidden);
    driver.Step();  // it starts
    driver.Step();
    driver.Step();
    // Two of the three steps are enough: the case leaves open whether the frame in which the
    // component starts already counts.
    EXPECT_GE(counter.frames, 2) << c.how;
  }
}

// Each part of the scene remembers which of its components take frames, in
// scene order; whatever leaves, hides or moves in a part that is remembered,
// the next frame calls the rest in their new order.
TEST(FramedComponentsTest, ARememberedPartFollowsWhatLeavesHidesOrMovesInIt) {
  using Order = std::vector<std::string>;
  struct Recorder : engine::Component {
    Recorder(Order& order, std::string name) : order_(order), name_(std::move(name)) {}
    void Frame() override { order_.push_back(name_); }
    Order& order_;
    std::string name_;
  };
  struct Case {
    const char* change;
    std::function<void(engine::Scene&, GameObject& a, GameObject& b, GameObject& c)> make;
    Order after;
  };
  // Frames follow depth-first order with a parent before its children. So a placed under c comes
  // after c, and a moved to the top level comes after everything left in Board.
  const std::vector<Case> cases = {
      {"nothing", [](engine::Scene&, GameObject&, GameObject&, GameObject&) {}, {"a", "b", "c"}},
      {"b hidden", [](engine::Scene&, GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, {"a", "c"}},
      {"c moved first", [](engine::Scene&, GameObject&, GameObject&, GameObject& c) { c.SetSiblingIndex(0); },
       {"c", "a", "b"}},
      {"a moved under c", [](engine::Scene&, GameObject& a, GameObject&, GameObject& c) { a.SetParent(&c); },
       {"b", "c", "a"}},
      {"b destroyed", [](engine::Scene& scene, GameObject&, GameObject& b, GameObject&) { scene.Destroy(b); },
       {"a", "c"}},
      {"a moved out to the top level", [](engine::Scene&, GameObject& a, GameObject&, GameObject&) { a.SetParent(nullptr); },
       {"b", "c", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Declared before the runtime so that it outlives the Recorders, which hold a reference to it.
    Order order;
    engine::MemoryPreferences prefs;
    engine::Runtime runtime{prefs};
    engine::HeadlessDriver driver(runtime);
    auto& scene = runtime.ActiveScene();
    GameObject& board = scene.CreateObject("Board");
    std::vector<GameObject*> bricks;
    for (const char* name : {"a", "b", "c"}) {
      GameObject& brick = scene.CreateObject(name, &board);
      brick.AddComponent<Recorder>(order, name);
      scene.CreateObject("Label", &brick);
      bricks.push_back(&brick);
    }
    driver.Step();
    // A change elsewhere lists the framed components again, from what each
    // part remembers.
    scene.CreateObject("Elsewhere");
    driver.Step();
    c.make(scene, *bricks[0], *bricks[1], *bricks[2]);
    // Lets the change settle first: a destroyed b is still there until the end of this frame.
    // Clearing afterwards leaves exactly one frame's calls to compare.
    driver.Step();
    order.clear();
    driver.Step();
    EXPECT_EQ(order, c.after);
  }
}
