// The frame contract: creation, frame hooks, routines, deferred destruction, scene loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;
using engine::Routine;
using testing_support::TestEngine;

// Shared by Recorder and Waiter, so one list shows the order of hooks and routine steps across
// objects. It outlives each test, which is why SetUp clears it.
std::vector<std::string> journal;

// Writes every hook it gets into the journal.
class Recorder : public engine::Component {
 public:
  std::string id;
  explicit Recorder(std::string name = "") : id(std::move(name)) {}
  void OnConstruct() override { journal.push_back(id + ":construct"); }
  void OnCreate() override { journal.push_back(id + ":create"); }
  void OnFrame() override { journal.push_back(id + ":frame"); }
  // Only counted, not journaled: the tests compare the journal exactly, and steps do not come once
  // per frame.
  void OnPhysicsStep() override { ++steps; }
  int steps = 0;
};

class Waiter : public engine::Component {
 public:
  double seconds = 1.0;
  std::vector<double> resumedAt;
  // The routine starts here and not at construction, so a test can still set seconds after Add and
  // before the first frame.
  void OnCreate() override { StartRoutine(Run()); }
  Routine Run() {
    journal.push_back("routine:start");
    co_await engine::Wait(seconds);
    resumedAt.push_back(engine::GetTime().time);
    journal.push_back("routine:after-wait");
    co_await engine::NextFrame();
    resumedAt.push_back(engine::GetTime().time);
    journal.push_back("routine:after-frame");
  }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  TestEngine t;
  // Loading replaces the current scene, so a second call within a test also ends the objects and
  // routines of the first.
  engine::Scene& NewScene() {
    engine::World::RegisterScene("CoreTestEmpty", [](engine::Scene&) {});
    t->world.LoadSceneNow("CoreTestEmpty");
    return *t->world.Current();
  }
};

TEST_F(CoreTest, CreationRunsAfterEveryObjectExistsInSceneOrderAndBeforeTheFirstFrame) {
  engine::World::RegisterScene("CoreTestOrder", [](engine::Scene& s) {
    s.CreateObject("a").Add<Recorder>("a");
    // AddChild returns the child, so the Recorder sits on c, and b has none to report.
    s.CreateObject("b").AddChild("c").Add<Recorder>("c");
  });
  t->world.LoadSceneNow("CoreTestOrder");
  // Both constructs come before either create: a component's OnCreate can count on the whole scene
  // being built.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:construct", "c:construct", "a:create", "c:create"}));
  journal.clear();
  t.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "c:frame"}));
}

TEST_F(CoreTest, HiddenObjectsGetNoHooksAndAreCreatedWhenFirstShown) {
  engine::Scene& s = NewScene();
  Object& o = s.CreateObject("hidden");
  // Hidden before the Recorder is added: construction still happens, while creation waits for the
  // object to be shown.
  o.SetActive(false);
  o.Add<Recorder>("h");
  t.Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:construct"}));
  o.SetActive(true);
  t.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:construct", "h:create", "h:frame"}));
}

TEST_F(CoreTest, TimedWaitResumesInTheFirstFrameThatReachesItsEndAfterTheFrameHooks) {
  engine::Scene& s = NewScene();
  Object& o = s.CreateObject("o");
  o.Add<Recorder>("r");
  auto& w = o.Add<Waiter>();
  w.seconds = 0.05;  // three frames of 1/60 s
  t.Frames(1);       // creates both: the routine runs at once up to its wait
  EXPECT_EQ(journal.back(), "r:frame");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "routine:start"), journal.end());
  journal.clear();
  // The wait began at 1/60 s and lasts 3/60 s, so it ends at 4/60 s. These two frames reach only
  // 3/60 s.
  t.Frames(2);
  EXPECT_TRUE(w.resumedAt.empty());
  t.Frames(1);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_NEAR(w.resumedAt[0], 4.0 / 60.0, 1e-9);
  // After the frame hooks of that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:frame", "r:frame", "r:frame", "routine:after-wait"}));
  // NextFrame resumes one frame later, at 5/60 s. The routine then runs off its end and is no
  // longer counted.
  t.Frames(1);
  ASSERT_EQ(w.resumedAt.size(), 2u);
  EXPECT_NEAR(w.resumedAt[1], 5.0 / 60.0, 1e-9);
  EXPECT_EQ(t->world.RoutineCount(), 0u);
}

TEST_F(CoreTest, TenSecondWaitEndsExactlyAtTenSecondsDespiteRounding) {
  engine::Scene& s = NewScene();
  auto& w = s.CreateObject("o").Add<Waiter>();
  w.seconds = 10.0;
  t.Frames(1);
  // The wait starts at 1/60 s and ends at 601/60 s; after these frames the clock stands at 600/60
  // s. Adding up 1/60 is not exact in binary, so a bare comparison could resume a frame early or
  // late.
  t.Frames(599);
  EXPECT_TRUE(w.resumedAt.empty());
  t.Frames(1);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_NEAR(w.resumedAt[0], 601.0 / 60.0, 1e-9);
}

TEST_F(CoreTest, RoutineEndsWithItsObjectAndWithItsScene) {
  engine::Scene& s = NewScene();
  Object& o = s.CreateObject("o");
  // Shorter than one frame, so a routine that outlived its object would journal its step within
  // the frames run below.
  o.Add<Waiter>().seconds = 0.01;
  t.Frames(1);
  t->world.Destroy(&o);
  t.Frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine:after-wait"), 0);
  EXPECT_EQ(t->world.RoutineCount(), 0u);

  engine::Scene& s2 = NewScene();
  s2.CreateObject("p").Add<Waiter>().seconds = 0.01;
  t.Frames(1);
  EXPECT_EQ(t->world.RoutineCount(), 1u);
  // No frame runs after this load, so the routine has to go with the scene itself, not at a later
  // frame's end.
  NewScene();
  EXPECT_EQ(t->world.RoutineCount(), 0u);
}

TEST_F(CoreTest, DestroyIsDeferredToFrameEndAndStopsHooksAtOnce) {
  engine::Scene& s = NewScene();
  Object& killer = s.CreateObject("killer");
  Object& victim = s.CreateObject("victim");
  victim.AddChild("child");
  struct Killer : engine::Component {
    Object* target = nullptr;
    void OnFrame() override { engine::GetWorld().Destroy(target); }
  };
  killer.Add<Killer>().target = &victim;
  victim.Add<Recorder>("v");
  // A Ref turns false once its object is gone, which the plain reference cannot show. The one on
  // the child proves that the subtree goes too.
  engine::Ref<Object> ref(victim), child(victim.Child(0));
  t.Frames(1);  // the killer runs before the victim in creation order
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "v:frame"), 0);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  // Killer is the component left; the victim's Recorder went with its object.
  EXPECT_EQ(t->world.ComponentsOfClass("Component").size(), 1u);
}

TEST_F(CoreTest, InstanceTakesTemplatePlacementRelativeToParentAndIsCreatedAtOnce) {
  engine::Scene& s = NewScene();
  Object& lot = s.CreateObject("lot");
  lot.localPosition = {10, 0, 0};
  lot.SetEulerAngles({0, 90, 0});
  engine::Template box{"Box", "Container", [](Object& root) {
                         root.localPosition = {0, 0, 2};
                         root.AddChild("Door");
                         root.Add<Recorder>("box");
                       }};
  // No frame is run in this test, so the create hook journaled below must come from within this
  // call.
  Object* a = t->world.Instantiate(&box, &lot);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ToString(), "Box (Container)");
  EXPECT_EQ(box.ToString(), "Box (Container)");
  EXPECT_EQ(a->Parent(), &lot);
  // The template's offset (0, 0, 2) turned by the lot's yaw becomes (2, 0, 0); added to the lot's
  // (10, 0, 0) it gives (12, 0, 0).
  glm::vec3 p = a->Position();
  EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // +Z of the lot points along world +X after 90 degrees of yaw
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_EQ(journal, (std::vector<std::string>{"box:construct", "box:create"}));
  EXPECT_EQ(a->FindChild("Door"), a->Child(0));
  EXPECT_EQ(a->Child(1), nullptr);

  Object* b = t->world.Instantiate(&box);
  // Without a parent b stood at world (0, 0, 2). Had its world place been kept, x would have
  // stayed 0.
  b->SetParent(&lot, false);  // keep local values: they become offsets from the lot
  EXPECT_NEAR(b->Position().x, 12.0f, 1e-4f);
  // The cast gives the null its pointer type; a null template yields a null object.
  EXPECT_EQ(t->world.Instantiate(static_cast<const engine::Template*>(nullptr)), nullptr);
}

TEST_F(CoreTest, FindByTagAndNameSeeOnlyShownObjectsPathsSeeAll) {
  engine::Scene& s = NewScene();
  Object& root = s.CreateObject("Root");
  Object& hidden = root.AddChild("Hidden");
  // Hidden and Leaf carry the same tag, and Hidden comes first in the tree, so a search that
  // ignored visibility could return the wrong one.
  hidden.tag = "Player";
  hidden.SetActive(false);
  Object& shown = root.AddChild("Shown");
  shown.AddChild("Leaf").tag = "Player";
  EXPECT_EQ(t->world.FindWithTag("Player"), shown.Child(0));
  EXPECT_EQ(t->world.Find("Hidden"), nullptr);
  EXPECT_EQ(t->world.FindPath("/Root/Hidden"), &hidden);
  EXPECT_EQ(t->world.FindPath("/Root/Shown/Leaf"), shown.Child(0));
  EXPECT_EQ(t->world.FindPath("/Root/Nope"), nullptr);
  EXPECT_EQ(shown.Child(0)->Path(), "/Root/Shown/Leaf");
}

TEST_F(CoreTest, PhysicsStepsFollowTheFrameTimeInFixedSteps) {
  engine::Scene& s = NewScene();
  auto& r = s.CreateObject("o").Add<Recorder>("p");
  // 50 steps in one second make a step 0.02 s long. A frame of 1/60 s is shorter than that, so
  // some frames run no step and the remainder carries over.
  t.Frames(60);  // one second of 1/60 s frames
  EXPECT_EQ(r.steps, 50);
  // One long frame catches up with several steps: 0.1 s holds five of 0.02 s.
  t.Frames(1, 0.1);
  EXPECT_EQ(r.steps, 55);
}

TEST_F(CoreTest, BackgroundLoadHoldsUntilReleasedWhileTheOldSceneRuns) {
  engine::World::RegisterScene("CoreTestA", [](engine::Scene& s) { s.CreateObject("a").Add<Recorder>("a"); });
  engine::World::RegisterScene("CoreTestB", [](engine::Scene& s) { s.CreateObject("b").Add<Recorder>("b"); });
  t->world.LoadSceneNow("CoreTestA");
  auto load = t->world.LoadSceneAsync("CoreTestB");
  ASSERT_TRUE(load);
  // Set before any frame runs, because a released load can take over at the end of the next one.
  // Held back, its progress stops at 0.9.
  load->allowActivation = false;
  EXPECT_EQ(load->progress, 0.0f);
  t.Frames(1);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  journal.clear();
  t.Frames(3);
  EXPECT_EQ(t->world.CurrentName(), "CoreTestA");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "a:frame", "a:frame"}));
  load->allowActivation = true;
  t.Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(t->world.CurrentName(), "CoreTestB");
  // An unknown name gives null from the background load and false from the immediate one, and the
  // current scene stays in place.
  EXPECT_EQ(t->world.LoadSceneAsync("NoSuchScene"), nullptr);
  EXPECT_FALSE(t->world.LoadSceneNow("NoSuchScene"));
  EXPECT_EQ(t->world.CurrentName(), "CoreTestB");
}

TEST_F(CoreTest, ImmediateLoadHappensAtTheEndOfTheFrame) {
  engine::World::RegisterScene("CoreTestA", [](engine::Scene& s) { s.CreateObject("a").Add<Recorder>("a"); });
  // Registered here as well, so this test does not depend on another having run first.
  engine::World::RegisterScene("CoreTestB", [](engine::Scene& s) { s.CreateObject("b").Add<Recorder>("b"); });
  t->world.LoadSceneNow("CoreTestA");
  journal.clear();
  // Unlike LoadSceneNow, this only asks for the change: the current scene keeps its name and still
  // gets its next frame.
  EXPECT_TRUE(t->world.LoadScene("CoreTestB"));
  EXPECT_EQ(t->world.CurrentName(), "CoreTestA");
  t.Frames(1);
  EXPECT_EQ(t->world.CurrentName(), "CoreTestB");
  // The old scene finishes its frame, then the new one is built and created. There is no b:frame
  // yet, since its first frame is the one after.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "b:construct", "b:create"}));
}

}  // namespace
