#include "engine_fixture.h"
#include "platform/scene/ref.h"

namespace {

// Writes each hook it receives into a shared trace.
struct Tracer : cv::Behaviour {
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
    engine.clock().setFixedDeltaTime(1.0f / 60.0f);
    frames(1);
    const std::vector<std::string> expected = {"a.create", "b.create", "a.start", "b.start", "a.fixed", "b.fixed",
                                               "a.update", "b.update", "a.gui",   "b.gui"};
    EXPECT_EQ(Tracer::trace, expected);
}

TEST_F(WorldTest, DisabledOrInactiveBehavioursSkipFrameHooks) {
    Tracer& a = traced("a");
    Tracer& child = traced("child", &a.transform());
    frames(1);
    Tracer::trace.clear();
    a.enabled = false;
    frames(1);
    EXPECT_EQ(count("a.update"), 0u);
    EXPECT_EQ(count("child.update"), 1u);
    a.enabled = true;
    a.gameObject().setActive(false);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
    Tracer::trace.clear();
    frames(1);
    EXPECT_EQ(count("a.update") + count("child.update"), 0u);
}

TEST_F(WorldTest, DestroyHappensAtEndOfFrameAndClearsHandles) {
    Tracer& a = traced("a");
    traced("child", &a.transform());
    cv::Ref<cv::GameObject> handle = &a.gameObject();
    cv::Ref<Tracer> scriptHandle = &a;
    frames(1);
    engine.world().destroy(a.gameObject());
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_EQ(engine.world().find("a"), nullptr);
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(scriptHandle);
    EXPECT_EQ(count("a.destroy"), 1u);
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
    EXPECT_EQ(engine.world().findAllWithTag("AICar").size(), 2u);
    EXPECT_EQ(engine.world().findObjectOfType<Tracer>()->label, "script");
    EXPECT_EQ(engine.world().find("nobody"), nullptr);
}

TEST_F(WorldTest, KeptObjectsSurviveSceneLoads) {
    loadScene("one", "objects: [{name: plain}]");
    cv::GameObject& kept = traced("kept").gameObject();
    engine.world().keepAcrossLoads(kept);
    loadScene("two", "objects: [{name: other}]");
    EXPECT_NE(engine.world().find("kept"), nullptr);
    EXPECT_EQ(engine.world().find("plain"), nullptr);
    EXPECT_NE(engine.world().find("other"), nullptr);
    EXPECT_EQ(count("kept.destroy"), 0u);
}

} // namespace
