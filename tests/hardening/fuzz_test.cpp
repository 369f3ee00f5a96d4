// A seeded mutation fuzzer over every loader of the game: scene and template files, course
// sections, build orders, scenario files, the progress database, OBJ meshes, fonts, pictures and
// the values of --set and --pref (also played at the ends of their range).
// Each target mutates real inputs for a bounded time (CV_FUZZ_SECONDS, default half a second;
// CV_FUZZ_SEED picks another sequence). No input may crash, hang or read out of bounds (the
// sanitizer build runs the same loop); what a target returns does not matter. An input that
// once broke a loader goes into fixtures/ beside this file and stays.
#include <sqlite3.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "app/options.h"
#include "app/scenario.h"
#include "game_fixture.h"
#include "engine/gui/font.h"
#include "engine/gui/texture.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_file.h"
#include "state/shared_context.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().extension() == extension) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const fs::path& p : paths) texts.push_back(readAll(p));
    return texts;
}

class Mutator {
public:
    Mutator() {
        const char* seed = std::getenv("CV_FUZZ_SEED");
        random_.seed(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20261223u);
    }

    // One to four random edits of one of the seeds.
    std::string next(const std::vector<std::string>& seeds) {
        std::string s = seeds[pick(seeds.size())];
        for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) edit(s);
        return s;
    }

    // One to four binary fields overwritten near the given places (table and record starts), or a cut.
    void editFields(std::string& s, const std::vector<size_t>& places) {
        static const uint32_t values[] = {0, 1, 2, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff, 0x7fffffff, 0xffffffff};
        for (int edits = 1 + static_cast<int>(pick(4)); edits > 0 && !s.empty(); --edits) {
            if (pick(16) == 0) {
                s.resize(pick(s.size()));
                continue;
            }
            const size_t at = std::min(places[pick(places.size())] + pick(64), s.size() - 1);
            const uint32_t value = pick(3) ? values[pick(std::size(values))] : static_cast<uint32_t>(random_());
            for (size_t width = size_t(1) << pick(3), i = 0; i < width && at + i < s.size(); ++i)
                s[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
        }
    }

    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

private:
    void edit(std::string& s) {
        static const char* tokens[] = {"&a ", "*a",        "[",          "]",           "{",    "}",    ": ",
                                       "- ",  "\n  ",      "\n",         "'",           "\"",   "#",    "1e308",
                                       "-1",  ".nan",      "2147483647", "-2147483648", "1e10", "null", "~",
                                       "? ",  "!!binary ", "<<: ",       "\t",          "\\",   "%",    "\xff"};
        const size_t at = pick(s.size() + 1);
        switch (pick(6)) {
        case 0:
            if (!s.empty()) s[std::min(at, s.size() - 1)] ^= static_cast<char>(1 << pick(8));
            break;
        case 1: s.insert(at, 1, static_cast<char>(pick(256))); break;
        case 2: s.erase(at, pick(16)); break;
        case 3: {
            const size_t from = pick(s.size() + 1);
            s.insert(at, s.substr(from, pick(64)));
            break;
        }
        case 4: s.insert(at, tokens[pick(std::size(tokens))]); break;
        default: s.resize(at); break;  // cut short
        }
    }

    std::mt19937 random_;
};

// Runs one target on the seeds, then on mutated seeds until its time is up, and on at least
// atLeast of them however busy the machine is.
void fuzz(const std::vector<std::string>& seeds, const std::function<void(const std::string&)>& target,
          int atLeast = 200) {
    const char* limit = std::getenv("CV_FUZZ_SECONDS");
    const auto budget = std::chrono::duration<double>(limit ? std::atof(limit) : 0.5);
    const auto end = std::chrono::steady_clock::now() + budget;
    Mutator mutator;
    int tried = 0;
    for (const std::string& seed : seeds) target(seed);
    while (tried < atLeast || std::chrono::steady_clock::now() < end) {
        target(mutator.next(seeds));
        ++tried;
    }
}

const fs::path kContent = CV_CONTENT_DIR;
const fs::path kTests = CV_TEST_DIR;

class FuzzTest : public GameTest {
protected:
    FuzzTest() { addEngineSystems(engine, true); }
    std::string scratch(const std::string& name) const {
        return ::testing::TempDir() + "/fuzz_" + std::to_string(getpid()) + "_" + name;
    }
};

TEST_F(FuzzTest, SceneAndTemplateFiles) {
    std::vector<std::string> seeds = filesIn(kContent / "scenes", ".yaml");
    for (const std::string& t : filesIn(kContent / "templates", ".yaml")) seeds.push_back(t);
    for (const std::string& t : filesIn(kTests / "hardening" / "fixtures", ".yaml")) seeds.push_back(t);
    ASSERT_TRUE(engine.scenes().setContentDir(kContent.string()));  // includes name the shipped templates
    fuzz(seeds, [&](const std::string& text) {
        std::vector<cv::GameObject*> batch;
        std::vector<std::string> errors;
        if (cv::buildObjects(engine.world(), cv::parseDataText(text, "fuzzed"), batch, errors))
            engine.world().discardPending(batch);
    });
}

// The course section of every level, alone in a scene, built with the shipped course kit.
TEST_F(FuzzTest, CourseSections) {
    std::vector<std::string> seeds;
    for (const std::string& level : filesIn(kContent / "scenes", ".yaml")) {
        const size_t from = level.find("\ncourse:\n");
        if (from == std::string::npos) continue;
        size_t to = from + 1;
        while ((to = level.find('\n', to + 1)) != std::string::npos && to + 1 < level.size() &&
               (level[to + 1] == ' ' || level[to + 1] == '#' || level[to + 1] == '\n')) {}
        seeds.push_back(level.substr(from + 1, to == std::string::npos ? std::string::npos : to - from));
    }
    ASSERT_GT(seeds.size(), 5u);
    ASSERT_TRUE(engine.scenes().setContentDir(kContent.string()));
    fuzz(
        seeds,
        [&](const std::string& text) {
            engine.scenes().addScene("fuzzed course", text);
            static_cast<void>(engine.scenes().load("fuzzed course"));
            engine.runFrame(1.0f / 60.0f);  // the scene before goes at the end of a frame
        },
        40);  // each input builds a whole road
}

// Fonts that pass the check are measured and rasterised as the game does (the glyph atlas packs
// U+0020 to U+00FF), so stb_truetype reads every table the check let through.
TEST_F(FuzzTest, Fonts) {
    const std::string shipped = readAll(kContent / "fonts" / "verdana.ttf");
    ASSERT_GT(shipped.size(), 1000u);
    auto at = [&](size_t p) { return size_t(uint8_t(shipped[p])) << 8 | uint8_t(shipped[p + 1]); };
    auto at32 = [&](size_t p) { return at(p) << 16 | at(p + 2); };
    auto tableOf = [&](const char* tag) {
        for (size_t i = 0; i < at(4); ++i)
            if (shipped.compare(12 + 16 * i, 4, tag) == 0) return at32(12 + 16 * i + 8);
        return size_t(0);
    };
    // The table directory, the start of every table, and the loca entries and outlines of a few letters.
    std::vector<size_t> places{0};
    for (size_t i = 0; i < at(4); ++i) {
        places.push_back(12 + 16 * i);
        places.push_back(at32(12 + 16 * i + 8));
    }
    std::string fault;
    const auto font = cv::Font::fromBytes("seed", std::vector<unsigned char>(shipped.begin(), shipped.end()), fault);
    ASSERT_NE(font, nullptr) << fault;
    const size_t loca = tableOf("loca"), glyf = tableOf("glyf");
    const bool longLoca = at(tableOf("head") + 50) == 1;
    for (const char* text = "AVWaeg0%\xc4"; *text; ++text) {
        const size_t g = static_cast<size_t>(font->glyphIndex(static_cast<unsigned char>(*text)));
        places.push_back(loca + (longLoca ? 4 : 2) * g);
        places.push_back(glyf + (longLoca ? at32(loca + 4 * g) : 2 * at(loca + 2 * g)));
    }
    Mutator mutator;
    std::vector<unsigned char> pixels(512 * 512);
    std::vector<stbtt_packedchar> chars(224);
    int tried = 0;
    fuzz(
        {shipped},
        [&](const std::string&) {
            std::string bytes = shipped;
            if (tried++ > 0) mutator.editFields(bytes, places);
            std::string why;
            const auto candidate =
                cv::Font::fromBytes("fuzzed", std::vector<unsigned char>(bytes.begin(), bytes.end()), why);
            if (!candidate) return;
            candidate->measure("AV Wa\n\xc3\x84g 0%", 18);
            stbtt_pack_context pack;
            if (stbtt_PackBegin(&pack, pixels.data(), 512, 512, 0, 1, nullptr)) {
                stbtt_PackFontRange(&pack, candidate->data().data(), 0, STBTT_POINT_SIZE(18.0f), 32, 224, chars.data());
                stbtt_PackEnd(&pack);
            }
        },
        30);  // each input checks the whole font and rasterises 224 glyphs
}

TEST_F(FuzzTest, BuildOrders) {
    const fs::path content = scratch("content");
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Loading.yaml") << "objects: []\n";
    fuzz({readAll(kContent / "scenes" / "build.yaml")}, [&](const std::string& text) {
        std::ofstream(content / "scenes" / "build.yaml", std::ios::binary | std::ios::trunc) << text;
        cv::Engine fresh;
        static_cast<void>(fresh.scenes().setContentDir(content.string()));
    });
    fs::remove_all(content);
}

TEST_F(FuzzTest, ScenarioFiles) {
    fuzz(filesIn(kTests / "scenarios", ".scenario"), [](const std::string& text) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        static_cast<void>(parseScenario(text, "fuzzed", commands, error));
    });
}

TEST_F(FuzzTest, ObjMeshes) {
    fuzz(filesIn(kContent / "meshes", ".obj"), [](const std::string& text) {
        std::string error;
        static_cast<void>(cv::parseObj(text, error));
    });
}

TEST_F(FuzzTest, ProgressDatabases) {
    const std::string path = scratch("progress.db");
    fs::remove(path);
    {
        auto store = cv::PrefStore::open(path);
        store->setInt("Score", 1200);
        store->setInt("LevelsUnlocked", 4);
        store->setString("bike1data", "true");
        store->setString("long", std::string(5000, 'x'));
    }
    const std::string good = readAll(path);
    // The same file with a schema object of another program beside our table.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END; PRAGMA wal_checkpoint;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string withTrigger = readAll(path);
    fuzz(
        {good, withTrigger},
        [&](const std::string& bytes) {
            for (const fs::path& leftover : {fs::path(path + "-wal"), fs::path(path + "-shm")}) fs::remove(leftover);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            auto store = cv::PrefStore::open(path);
            for (const std::string& key : store->keys()) {
                store->getInt(key);
                store->getString(key);
            }
            store->setInt("Score", 5);
            store.reset();
            for (const fs::path& p : fs::directory_iterator(fs::path(path).parent_path()))
                if (p.filename().string().rfind(fs::path(path).filename().string() + ".corrupt-", 0) == 0)
                    fs::remove(p);
        },
        10);  // each input costs synced writes
    fs::remove(path);
}

TEST_F(FuzzTest, SetAndPrefValuesOfTheCommandLine) {
    std::vector<std::string> names;
    for (const auto& [name, value] : sharedcontext::table().dump()) names.push_back(name);
    size_t turn = 0;
    fuzz({"selectlevel.goodscount=3", "JControlledCar.timeseconds=-25", "SelectCar.selectedbike=truck1_CVNew2",
          "JControlledCar.started=true", "Score=int:42", "bike1data=text:true"},
         [&](const std::string& text) {
             std::string error;
             const std::string& name = names[turn++ % names.size()];
             static_cast<void>(sharedcontext::table().set(name, text.substr(text.find('=') + 1), error));
             const std::string set = "--set=" + text, pref = "--pref=" + text;
             const char* argv[] = {"cargovane", set.c_str(), pref.c_str()};
             Options options;
             static_cast<void>(parseOptions(3, argv, options, error));
         });
    sharedcontext::reset();
}

// Shared values at the ends of their range played in the scenes that compute with them: no
// arithmetic of theirs may overflow (the sanitizer build stops at the first that does).
TEST_F(FuzzTest, SharedValuesAtTheirEndsInPlay) {
    std::vector<std::string> names;
    for (const auto& [name, value] : sharedcontext::table().dump()) names.push_back(name);
    ASSERT_TRUE(engine.scenes().setContentDir(kContent.string()));
    const char* ends[] = {"2147483647", "-2147483648", "3.4e38", "-3.4e38", "0"};
    const char* scenes[] = {"LEVEL1", "levelcomplete", "levelfail", "Gamewin", "racetrack"};
    Mutator mutator;
    fuzz(
        {"seed"},
        [&](const std::string&) {
            sharedcontext::reset();
            std::string error;
            for (int values = 0; values < 3; ++values)
                static_cast<void>(  // a value a member cannot take is refused
                    sharedcontext::table().set(names[mutator.pick(names.size())], ends[mutator.pick(std::size(ends))],
                                               error));
            EXPECT_TRUE(engine.scenes().load(scenes[mutator.pick(std::size(scenes))]));
            for (int f = 0; f < 20; ++f) engine.runFrame(1.0f / 60.0f);
        },
        20);  // each input opens a scene and plays a third of a second
    sharedcontext::reset();
}

// Pictures whose header fields are edited (sizes, depth, colour type) or cut short: each is
// refused, drawn as a missing picture or decoded, never read past its end or decoded huge.
TEST_F(FuzzTest, Pictures) {
    const fs::path content = scratch("pictures");
    fs::create_directories(content / "textures");
    ASSERT_TRUE(engine.scenes().setContentDir(content.string()));
    std::vector<unsigned char> pixels(16 * 16 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    std::string shipped;
    const auto append = [](void* out, void* data, int n) {
        static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<size_t>(n));
    };
    ASSERT_TRUE(stbi_write_png_to_func(append, &shipped, 16, 16, 4, pixels.data(), 16 * 4));
    Mutator mutator;
    int tried = 0;
    fuzz({shipped}, [&](const std::string&) {
        std::string bytes = shipped;
        mutator.editFields(bytes, {8, 16, 24, 33});  // the header chunk: its length, size, depth and type
        // Each picture under a name of its own: the table keeps what it once found.
        const std::string name = "fuzzed" + std::to_string(tried++);
        std::ofstream(content / "textures" / (name + ".png"), std::ios::binary | std::ios::trunc) << bytes;
        if (const cv::Texture* t = cv::Textures::find(name)) t->pixels();
        fs::remove(content / "textures" / (name + ".png"));
    });
    fs::remove_all(content);
}

}  // namespace
