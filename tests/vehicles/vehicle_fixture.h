#pragma once
// The game's own content (scenes and vehicle templates) in a fresh headless engine: physics,
// tweens, the GUI and the headless renderer, as the runner sets them up.
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "game_binary.h"
#include "game_fixture.h"

class VehicleTest : public GameTest {
protected:
    VehicleTest() {
        EXPECT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
        addEngineSystems(engine, true);
    }

    // Opens a scene of the content, or a variant given as text, and runs its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().load(scene));
        frames(1);
    }
    // A content template with texts replaced, registered under the same name.
    void patchTemplate(const std::string& name, const std::vector<std::pair<std::string, std::string>>& edits) {
        std::string text = readFile(std::string(CV_CONTENT_DIR) + "/templates/" + name + ".yaml");
        for (const auto& [from, to] : edits) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        engine.scenes().addTemplate(name, text);
    }
    template <class T>
    T& vehicle() {
        T* v = engine.world().findObjectOfType<T>();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    cv::Input& input() { return engine.input(); }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};
