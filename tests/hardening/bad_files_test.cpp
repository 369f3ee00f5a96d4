// Scene, template, course and build order files of every wrong shape found by probing: each
// is refused with one error naming its file and line, and whatever was open stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "engine_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/course/course_builder.h"
#include "engine/gui/font.h"
#include "engine/render/mesh_library.h"
#include "engine/physics/physics_world.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CV_TEST_DIR) / "hardening" / "fixtures";

// The system lists a folder in no set order; sorting makes every run take the files in the same
// one.
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// An error line that starts with the file, a line and a column.
bool namesFileAndLine(const std::string& file) {
    const std::regex place(std::regex_replace(file, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(:\d+:\d+: .+)");
    for (const cv::LogLine& line : cv::Log::lines())
        if (line.level == cv::LogLevel::Error && std::regex_match(line.text, place)) return true;
    return false;
}

class BadFilesTest : public EngineTest {
protected:
    ~BadFilesTest() override { fs::remove_all(content_); }
    // A content folder with the bad files as its scenes and its templates.
    void useBadFilesAsContent() {
        fs::remove_all(content_);
        for (const char* kind : {"scenes", "templates"}) {
            fs::create_directories(content_ / kind);
            for (const fs::path& file : filesIn(kFixtures / "scenes"))
                fs::copy_file(file, content_ / kind / file.filename());
        }
        ASSERT_TRUE(engine.scenes().setContentDir(content_.string()));
    }
    fs::path content_ =
        fs::path(::testing::TempDir()) / (::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                          std::string("_content_") + std::to_string(getpid()));
};

TEST_F(BadFilesTest, ASceneOfTheWrongShapeIsRefusedAndTheOpenSceneStays) {
    useBadFilesAsContent();
    loadScene("Start", "objects:\n  - name: Keeper\n");
    for (const fs::path& file : filesIn(kFixtures / "scenes")) {
        SCOPED_TRACE(file.filename().string());
        const std::string name = file.stem().string();
        for (const char* kind : {"scenes", "templates"}) {
            cv::Log::clear();
            if (kind == std::string("scenes"))
                EXPECT_FALSE(engine.scenes().load(name));
            else
                EXPECT_EQ(engine.scenes().instantiate(name, {}, {}), nullptr);
            EXPECT_EQ(engine.world().sceneName(), "Start");
            EXPECT_NE(engine.world().find("Keeper"), nullptr);
            EXPECT_TRUE(namesFileAndLine((content_ / kind / file.filename()).string())) << kind;
        }
    }
}

// Templates that include themselves many times at each level, or grow their values at each:
// refused with a line once the whole include tree passes its bound, long before memory runs out.
TEST_F(BadFilesTest, AnIncludeTreePastItsBoundIsRefused) {
    fs::create_directories(content_ / "scenes");
    fs::create_directories(content_ / "templates");
    for (const fs::path& file : filesIn(kFixtures / "expanding"))
        fs::copy_file(file, content_ / "templates" / file.filename());
    ASSERT_TRUE(engine.scenes().setContentDir(content_.string()));
    loadScene("Start", "objects:\n  - name: Keeper\n");
    for (const fs::path& file : filesIn(kFixtures / "expanding")) {
        SCOPED_TRACE(file.filename().string());
        cv::Log::clear();
        EXPECT_EQ(engine.scenes().instantiate(file.stem().string(), {}, {}), nullptr);
        EXPECT_NE(engine.world().find("Keeper"), nullptr);
        EXPECT_TRUE(cv::Log::contains("more than") || cv::Log::contains("larger than"));
        EXPECT_EQ(engine.world().objects().size(), 1u);
    }
}

// Courses of absurd sizes, built with the shipped course kit; each named by its path.
TEST_F(BadFilesTest, ACourseOfAbsurdSizeIsRefusedNamingItsLine) {
    cv::registerCourse();
    engine.addSystem(std::make_unique<cv::PhysicsWorld>());
    ASSERT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
    engine.scenes().addTemplate("scalar_kit", "just a text\n");  // a kit of the wrong shape
    loadScene("Start", "objects:\n  - name: Keeper\n");
    for (const fs::path& file : filesIn(kFixtures / "courses")) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        engine.scenes().addScene(file.string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        cv::Log::clear();
        EXPECT_FALSE(engine.scenes().load(file.string()));
        EXPECT_NE(engine.world().find("Keeper"), nullptr);
        EXPECT_TRUE(namesFileAndLine(file.string()));
    }
}

TEST_F(BadFilesTest, ABuildOrderOfTheWrongShapeIsAnErrorNamingItsLine) {
    for (const fs::path& file : filesIn(kFixtures / "build_orders")) {
        SCOPED_TRACE(file.filename().string());
        // Each build order gets a content folder of its own, named after the file without its
        // extension.
        const fs::path content = content_ / file.stem();
        fs::create_directories(content / "scenes");
        // The scene beside it is a sound one, which leaves the build order as the only thing to
        // refuse.
        std::ofstream(content / "scenes" / "Loading.yaml") << "objects: []\n";
        fs::copy_file(file, content / "scenes" / "build.yaml", fs::copy_options::overwrite_existing);
        cv::Log::clear();
        // A new engine has no content folder from an earlier round. Its errors still reach the log
        // read below, which does not belong to one engine.
        cv::Engine fresh;
        EXPECT_FALSE(fresh.scenes().setContentDir(content.string()));
        EXPECT_TRUE(namesFileAndLine((content / "scenes" / "build.yaml").string()));
        fs::remove_all(content);
    }
}

// A folder where a font, a sound or a mesh file should be: a line naming it, and the
// fallback each has for a file it cannot use.
TEST_F(BadFilesTest, AFolderInAFilesPlaceIsALineAndTheFallback) {
    for (const char* place : {"fonts/folder.ttf", "sounds/folder.wav", "meshes/folder.obj", "scenes"})
        fs::create_directories(content_ / place);
    ASSERT_TRUE(engine.scenes().setContentDir(content_.string()));
    cv::Log::clear();
    EXPECT_EQ(cv::Fonts::find("folder"), cv::Fonts::find(cv::Fonts::defaultName));
    EXPECT_FALSE(cv::loadClip("folder"));
    EXPECT_FALSE(cv::sharedMesh("folder", 8)->indices.empty()) << "drawn as a box";
    for (const char* place : {"fonts/folder.ttf", "sounds/folder.wav", "meshes/folder.obj"})
        EXPECT_TRUE(cv::Log::contains((content_ / place).string())) << place;
}

}  // namespace
