// Copies of scene objects: the whole part below the object, every component with its
// field values, references inside the part pointing to the copies.
#include "engine_fixture.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/world.h"

namespace {

// The scene names objects for these two pointers. One target lies in the copied part and the other
// outside it, the two cases a copy has to treat differently.
struct Pointing : cv::Behaviour {
    std::string label;
    cv::GameObject* inside = nullptr;
    cv::GameObject* outside = nullptr;
    static void describe(cv::TypeBuilder<Pointing>& t) {
        t.field("label", &Pointing::label).field("inside", &Pointing::inside).field("outside", &Pointing::outside);
    }
};

class ObjectCopyTest : public EngineTest {
protected:
    // The type is registered before the scene is loaded, because the loader looks components up by
    // name. The label holds a colon, a comma and brackets, all YAML syntax, so it would come out
    // damaged if it were ever handled as unquoted text.
    ObjectCopyTest() {
        cv::ComponentRegistry::instance().add<Pointing>("Pointing");
        loadScene("yard", R"(
objects:
  - name: Gate
  - name: effect
    tag: fx
    active: false
    position: [0, -50, 0]
    scale: [2, 2, 2]
    components:
      - {type: Pointing, label: "a: text, with [brackets]", inside: effect part, outside: Gate}
    children:
      - name: effect part
        position: [0, 1, 0]
        components:
          - {type: MeshRenderer, color: [1, 0, 0, 0.5], texture: wood_crate, castShadows: false}
)");
    }
    // The result of find is dereferenced unchecked, so the name must exist. Once a copy is made
    // two objects share each name, and the tests count on getting the original here.
    cv::GameObject& object(const char* name) { return *engine.world().find(name); }
};

TEST_F(ObjectCopyTest, CopiesTheWholePartWithItsFieldsAndInnerReferences) {
    cv::GameObject& original = object("effect");
    cv::GameObject* copy = cv::copyObject(engine.world(), original, {5, 0, 7}, cv::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &original);
    EXPECT_EQ(copy->tag(), "fx");
    EXPECT_FALSE(copy->activeSelf()) << "the active flag is copied too";
    // The given position replaces the original's (0, -50, 0), while the scale is taken over from
    // it.
    EXPECT_EQ(copy->transform().position(), cv::vec3(5, 0, 7));
    EXPECT_EQ(copy->transform().localScale(), cv::vec3(2, 2, 2));
    EXPECT_EQ(copy->transform().parent(), nullptr);

    ASSERT_EQ(copy->transform().children().size(), 1u);
    cv::GameObject& part = copy->transform().children()[0]->gameObject();
    EXPECT_EQ(part.name(), "effect part");
    EXPECT_NE(&part, &object("effect part"));
    // The part keeps its local offset (0, 1, 0): doubled by the scale of the copy and added to (5,
    // 0, 7) it gives (5, 2, 7).
    EXPECT_EQ(part.transform().position(), cv::vec3(5, 2, 7));
    auto* look = part.getComponent<cv::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->color, cv::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(look->texture, "wood_crate");
    EXPECT_FALSE(look->castShadows);

    auto* pointing = copy->getComponent<Pointing>();
    ASSERT_NE(pointing, nullptr);
    EXPECT_EQ(pointing->label, "a: text, with [brackets]");
    EXPECT_EQ(pointing->inside, &part) << "inside the copied part: the copy";
    EXPECT_EQ(pointing->outside, &object("Gate")) << "outside it: the same object";
    EXPECT_EQ(original.getComponent<Pointing>()->inside, &object("effect part")) << "the original is unchanged";
}

TEST_F(ObjectCopyTest, ACopyLivesAndEndsLikeAnyObject) {
    cv::GameObject* copy = cv::copyObject(engine.world(), object("effect"), {0, 0, 0}, cv::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The copy starts inactive like its original, so it is switched on to live through a frame.
    copy->setActive(true);
    frames(1);
    engine.world().destroy(*copy);
    frames(1);
    int named = 0;
    // Goes through all objects, since find returns one match and could not tell one from two.
    for (const auto& o : engine.world().objects()) named += o->name() == "effect part";
    EXPECT_EQ(named, 1) << "the copy went with everything below it; the original stays";
}

}  // namespace
