/*
 * Watches the order in which a world calls the hooks of its behaviours, and the life of objects
 * from creation to destruction. Tracers append their label and the hook's name to one static list,
 * which the tests compare with an expected sequence or count. The fixture empties that list for
 * each test, since it outlives them. Objects, hierarchy and flags are changed between frames or
 * from inside hooks, and running the next frame shows when the change takes effect.
 */
#include "engine_fixture.h"
#include "engine/scene/ref.h"

namespace {

// Writes each hook it receives into a shared trace.
struct Tracer : cv::Behaviour {
    // One list serves all tracers, because the order between objects can be read only from a
    // single sequence. Being static, it can also be read after the tracers that wrote to it are
    // destroyed.
    static inline std::vector<std::string> trace;
    std::string label;
    void onCreate() override { trace.push_back(label + ".create"); }
    void onStart() override { trace.push_back(label + ".start"); }
    void onUpdate() override { trace.push_back(label + ".update"); }
    void onFixedUpdate() override { trace.push_back(label + ".fixed"); }
    void onGui() override { trace.push_back(label + ".gui"); }
    void onDestroy() override { trace.push_back(label + ".destroy"); }
};

class WorldTest : public EngineTest {
protected:
    WorldTest() { Tracer::trace.clear(); }
    Tracer& traced(const std::string& name, cv::Transform* parent = nullptr) {
        cv::GameObject& o = engine.world().createPending(name, parent);
        Tracer& t = o.addComponent<Tracer>();
        // The label is set while the object is still pending, because activation runs onCreate,
        // which already writes it.
        t.label = name;
        engine.world().activatePending({&o});
        return t;
    }
    size_t count(const std::string& entry) const {
        return static_cast<size_t>(std::count(Tracer::trace.begin(), Tracer::trace.end(), entry));
    }
};

TEST_F(WorldTest, HooksRunInFrameOrderAndCreationOrder) {
    traced("a");
    traced("b");
    // A physics step as long as a frame puts exactly one fixed update into the frame.
    engine.clock().setFixedDeltaTime(1.0f / 60.0f);
    frames(1);
    // Each hook runs for all behaviours before the next hook begins; a is not finished before b
    // gets its turn.
    const std::vector<std::string> expected = {"a.create", "b.create", "a.start",  "b.start", "a.fixed",
                                               "b.fixed",  "a.update", "b.update", "a.gui",   "b.gui"};
    EXPECT_EQ(Tracer::trace, expected);
}

TEST_F(WorldTest, DisabledOrInactiveBehavioursSkipFrameHooks) {
    Tracer& a = traced("a");
    Tracer& child = traced("child", &a.transform());
    frames(1);
    // Drops the create and start entries and the first frame, so the counts cover only what
    // follows.
    Tracer::trace.clear();
    a.enabled = false;
    frames(1);
    EXPECT_EQ(count("a.update"), 0u);
    EXPECT_EQ(count("child.update"), 1u);
    a.enabled = true;
    // The enabled flag stopped one behaviour and left the child running. Switching the object off
    // reaches everything below it, yet the child's own flag stays set.
    a.gameObject().setActive(false);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
    Tracer::trace.clear();
    frames(1);
    EXPECT_EQ(count("a.update") + count("child.update"), 0u);
}

TEST_F(WorldTest, ActiveInHierarchyFollowsParentsThroughReparentingAndSetActive) {
    cv::World& w = engine.world();
    cv::GameObject& on = w.createObject("on");
    cv::GameObject& off = w.createObject("off");
    off.setActive(false);
    cv::GameObject& child = w.createObject("child", &off.transform());
    cv::GameObject& grandchild = w.createObject("grandchild", &child.transform());
    // Two levels below the inactive object, so the state has to be passed down through child.
    EXPECT_FALSE(grandchild.activeInHierarchy());
    grandchild.transform().setParent(&on.transform());  // out from under the inactive parent
    EXPECT_TRUE(grandchild.activeInHierarchy());
    // The former parent now hangs below its former child: on, then grandchild, then child.
    child.transform().setParent(&grandchild.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    on.setActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    // Cleared while on is still off, so that switching on back on separates the two reasons for
    // being inactive.
    child.setActive(false);
    on.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());  // its own flag still holds it
    child.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    child.transform().setParent(nullptr);
    // An active parent does not wake an object whose own flag is off.
    off.transform().setParent(&child.transform());
    EXPECT_FALSE(off.activeInHierarchy());
    off.setActive(true);
    EXPECT_TRUE(off.activeInHierarchy());
}

// Adds a Tracer named "late" to its own object on its first update.
struct LateAdder : cv::Behaviour {
    // Without this guard each update would add another tracer and the counts would grow from frame
    // to frame.
    bool added = false;
    void onUpdate() override {
        if (added) return;
        added = true;
        gameObject().addComponent<Tracer>().label = "late";
    }
};

// Makes a Tracer named "fromStart" on a new object when it starts.
struct StartSpawner : cv::Behaviour {
    void onStart() override {
        cv::GameObject& o = world().createPending("spawned");
        o.addComponent<Tracer>().label = "fromStart";
        world().activatePending({&o});
    }
};

TEST_F(WorldTest, BehavioursAddedWhileTheFrameRunsStartOnceAndThenRunEveryFrame) {
    cv::GameObject& o = engine.world().createObject("adder");
    o.addComponent<LateAdder>();
    o.addComponent<StartSpawner>();
    frames(1);
    EXPECT_EQ(count("fromStart.start"), 1u);  // added by a start: starts in the same pass
    EXPECT_EQ(count("fromStart.update"), 1u);
    EXPECT_EQ(count("late.start"), 0u);  // added during the updates: waits for the next frame
    EXPECT_EQ(count("late.update"), 0u);
    frames(3);
    EXPECT_EQ(count("late.start"), 1u);
    // Of the four frames the late tracer misses the first, in which it was added, so it has three
    // updates where the spawned one has four.
    EXPECT_EQ(count("late.update"), 3u);
    EXPECT_EQ(count("late.gui"), 3u);
    EXPECT_EQ(count("fromStart.start"), 1u);
    EXPECT_EQ(count("fromStart.update"), 4u);
}

TEST_F(WorldTest, BehaviourOnAnInactiveObjectStartsWhenItIsActivated) {
    engine.clock().setFixedDeltaTime(100);  // no physics steps: the trace is frames only
    Tracer& a = traced("a");
    a.gameObject().setActive(false);
    Tracer& b = traced("b");
    // Two ways of being held back are covered: a sits on an inactive object, while b is itself
    // disabled on an active one.
    b.enabled = false;
    frames(2);
    EXPECT_EQ(count("a.start") + count("b.start"), 0u);
    a.gameObject().setActive(true);
    frames(2);
    b.enabled = true;
    frames(2);
    // Both are created at once, but a starts in the third frame and b in the fifth. From then on a
    // still comes before b in each pass, in the order of their creation.
    const std::vector<std::string> expected = {"a.create", "b.create", "a.start",  "a.update", "a.gui", "a.update",
                                               "a.gui",    "b.start",  "a.update", "b.update", "a.gui", "b.gui",
                                               "a.update", "b.update", "a.gui",    "b.gui"};
    EXPECT_EQ(Tracer::trace, expected);
}

// Overrides only the update hook.
struct UpdateOnly : cv::Behaviour {
    void onUpdate() override { Tracer::trace.push_back(gameObject().name() + ".update"); }
};

TEST_F(WorldTest, BehavioursWithoutSomeHooksDoNotDisturbTheOthersOrder) {
    cv::World& w = engine.world();
    for (const char* name : {"plain1", "u1", "plain2", "u2"}) {
        cv::GameObject& o = w.createObject(name);
        // The plain behaviours override no hook and stand between the others in creation order, so
        // they must leave no gap or shift in the trace.
        if (name[0] == 'u')
            o.addComponent<UpdateOnly>();
        else
            o.addComponent<cv::Behaviour>();
    }
    traced("t");
    engine.clock().setFixedDeltaTime(100);
    frames(3);
    // The u objects appear only under update, and the step of 100 s keeps fixed updates out.
    const std::vector<std::string> frame = {"u1.update", "u2.update", "t.update", "t.gui"};
    std::vector<std::string> expected = {"t.create", "t.start"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(Tracer::trace, expected);
    w.destroy(*w.find("u1"));
    frames(1);
    // The trace still holds the earlier frames, so only its last three entries, those of the new
    // frame, are compared.
    EXPECT_EQ(std::vector<std::string>(Tracer::trace.end() - 3, Tracer::trace.end()),
              (std::vector<std::string>{"u2.update", "t.update", "t.gui"}));
}

TEST_F(WorldTest, DestroyHappensAtEndOfFrameAndClearsHandles) {
    Tracer& a = traced("a");
    traced("child", &a.transform());
    // Both kinds of handle are tested, to an object and to a component on it; each has to become
    // empty by itself, where a plain pointer would dangle.
    cv::Ref<cv::GameObject> handle = &a.gameObject();
    cv::Ref<Tracer> scriptHandle = &a;
    frames(1);
    engine.world().destroy(a.gameObject());
    EXPECT_TRUE(handle);  // still there until the frame ends
    // Searches pass over the object as soon as its destruction is requested, although the handle
    // still reaches it.
    EXPECT_EQ(engine.world().find("a"), nullptr);
    // From here on the reference a is dead, so the checks use only the handles, the trace and the
    // world.
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(scriptHandle);
    EXPECT_EQ(count("a.destroy"), 1u);
    // The child was not named in the call; it goes with its parent and gets its own hook, once.
    EXPECT_EQ(count("child.destroy"), 1u);
    EXPECT_TRUE(engine.world().objects().empty());
}

TEST_F(WorldTest, FindsByNameTagAndType) {
    cv::GameObject& car1 = engine.world().createObject("car");
    car1.setTag("AICar");
    cv::GameObject& car2 = engine.world().createObject("car2");
    car2.setTag("AICar");
    car2.setActive(false);
    traced("script");
    EXPECT_EQ(engine.world().find("car2"), &car2);  // inactive objects are found too
    EXPECT_EQ(engine.world().findWithTag("AICar"), &car1);
    // The inactive car2 counts here as well.
    EXPECT_EQ(engine.world().findAllWithTag("AICar").size(), 2u);
    EXPECT_EQ(engine.world().findObjectOfType<Tracer>()->label, "script");
    EXPECT_EQ(engine.world().find("nobody"), nullptr);
}

TEST_F(WorldTest, KeptObjectsSurviveSceneLoads) {
    loadScene("one", "objects: [{name: plain}]");
    cv::GameObject& kept = traced("kept").gameObject();
    // Must be set before the next load, which removes plain together with the rest of the old
    // scene. The kept object is not destroyed and rebuilt, as its missing destroy entry shows.
    engine.world().keepAcrossLoads(kept);
    loadScene("two", "objects: [{name: other}]");
    EXPECT_NE(engine.world().find("kept"), nullptr);
    EXPECT_EQ(engine.world().find("plain"), nullptr);
    EXPECT_NE(engine.world().find("other"), nullptr);
    EXPECT_EQ(count("kept.destroy"), 0u);
}

}  // namespace
