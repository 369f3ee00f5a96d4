// A seeded mutation fuzzer over every loader of the game: scene and template files, build
// orders, scenario files, the progress database, OBJ meshes and the values of --set and --pref.
// Each target mutates real inputs for a bounded time (CV_FUZZ_SECONDS, default half a second;
// CV_FUZZ_SEED picks another sequence). No input may crash, hang or read out of bounds (the
// sanitizer build runs the same loop); what a target returns does not matter. An input that
// once broke a loader goes into fixtures/ beside this file and stays.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "app/options.h"
#include "app/scenario.h"
#include "game_fixture.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_file.h"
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

private:
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

    void edit(std::string& s) {
        static const char* tokens[] = {"&a ", "*a", "[", "]", "{", "}", ": ", "- ", "\n  ", "\n", "'", "\"", "#",
                                       "1e308", "-1", ".nan", "2147483647", "-2147483648", "1e10", "null", "~",
                                       "? ", "!!binary ", "<<: ", "\t", "\\", "%", "\xff"};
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
    fuzz(seeds, [&](const std::string& text) {
        std::vector<cv::GameObject*> batch;
        std::vector<std::string> errors;
        if (cv::buildObjects(engine.world(), cv::parseDataText(text, "fuzzed"), batch, errors))
            engine.world().discardPending(batch);
    });
}

TEST_F(FuzzTest, BuildOrders) {
    const fs::path content = scratch("content");
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Loading.yaml") << "objects: []\n";
    fuzz({readAll(kContent / "scenes" / "build.yaml")}, [&](const std::string& text) {
        std::ofstream(content / "scenes" / "build.yaml", std::ios::binary | std::ios::trunc) << text;
        cv::Engine fresh;
        fresh.scenes().setContentDir(content.string());
    });
    fs::remove_all(content);
}

TEST_F(FuzzTest, ScenarioFiles) {
    fuzz(filesIn(kTests / "scenarios", ".scenario"), [](const std::string& text) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        parseScenario(text, "fuzzed", commands, error);
    });
}

TEST_F(FuzzTest, ObjMeshes) {
    fuzz(filesIn(kContent / "meshes", ".obj"), [](const std::string& text) {
        std::string error;
        cv::parseObj(text, error);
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
    fuzz({good}, [&](const std::string& bytes) {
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
            if (p.filename().string().rfind(fs::path(path).filename().string() + ".corrupt-", 0) == 0) fs::remove(p);
    }, 10);  // each input costs synced writes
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
             sharedcontext::table().set(name, text.substr(text.find('=') + 1), error);
             const std::string set = "--set=" + text, pref = "--pref=" + text;
             const char* argv[] = {"cargovane", set.c_str(), pref.c_str()};
             Options options;
             parseOptions(3, argv, options, error);
         });
    sharedcontext::reset();
}

} // namespace
