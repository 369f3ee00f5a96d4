/*
 * Stores numbers and texts under keys, closes the store, opens it again and compares what comes
 * back, down to extreme numbers, embedded zero bytes and SQL in keys. Most tests share a fixture
 * that offers a temporary file in folders yet to be created and a cleared log. The store that the
 * process shares is swapped and dropped again, so nothing of it passes from one test to the next.
 * The default path is worked out under environment variables that are put back when their scope
 * ends.
 */
#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>

namespace {

using cv::PrefStore;

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Log::setEcho(false);
        // The log is shared by the whole process; without this, the checks for an empty log would
        // see lines of earlier tests.
        cv::Log::clear();
    }
    std::unique_ptr<PrefStore> openFile() { return PrefStore::open(path); }

    TempDir dir;
    // Declared after dir because its initializer uses it. The parent folders do not exist yet, so
    // opening has to create them.
    std::string path = dir.file("nested/deeper/progress.db");
};

TEST_F(PrefStoreTest, FreshStoreGivesDefaultsAndCreatesItsDirectories) {
    auto store = openFile();
    EXPECT_EQ(store->path(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(store->getInt("Score"), 0);
    EXPECT_EQ(store->getString("bike1data"), "");
    EXPECT_EQ(store->getInt("Score", 42), 42);
    EXPECT_EQ(store->getString("bike1data", "false"), "false");
    // Reading with a fallback must not store that fallback.
    EXPECT_FALSE(store->hasKey("Score"));
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(cv::Log::lines().empty());
}

TEST_F(PrefStoreTest, ValuesSurviveReopenExactly) {
    // The length is given because a string made from the literal alone would end at the zero byte.
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    {
        auto store = openFile();
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setInt("zero", 0);
        store->setInt("Score", 10);
        store->setInt("Score", 250);  // overwrite keeps one key
        store->setString("empty", "");
        store->setString("nul", withNul);
        store->setString("long", longText);
        store->setString("unicode", "Grüße, 貨物 🚚");
    }
    auto store = openFile();
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    // The fallback 9 tells a stored zero from a missing key.
    EXPECT_EQ(store->getInt("zero", 9), 0);
    EXPECT_EQ(store->getInt("Score"), 250);
    // A stored empty text is a value, not a missing key.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_EQ(store->getString("nul"), withNul);
    EXPECT_EQ(store->getString("long"), longText);
    EXPECT_EQ(store->getString("unicode"), "Grüße, 貨物 🚚");
    // The keys come sorted by their bytes, so the capital S stands before the small letters.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"Score", "empty", "long", "max", "min", "nul", "unicode", "zero"}));
    EXPECT_TRUE(dir.entriesWith(".corrupt-").empty());
    EXPECT_TRUE(cv::Log::lines().empty());
}

TEST_F(PrefStoreTest, ReadingTheOtherKindGivesTheFallback) {
    auto store = openFile();
    store->setString("LevelsUnlocked", "5");
    // The text "5" is not turned into a number; only the stored kind counts.
    EXPECT_EQ(store->getInt("LevelsUnlocked", 7), 7);
    store->setInt("bike1data", 1);
    EXPECT_EQ(store->getString("bike1data", "false"), "false");

    // The last write decides the kind.
    store->setInt("LevelsUnlocked", 3);
    EXPECT_EQ(store->getInt("LevelsUnlocked"), 3);
    EXPECT_EQ(store->getString("LevelsUnlocked", "none"), "none");
    EXPECT_TRUE(store->hasKey("LevelsUnlocked"));
    // Writing the other kind replaced the value under its key and did not add a second entry.
    EXPECT_EQ(store->keys().size(), 2u);
}

TEST_F(PrefStoreTest, MemoryStoreKeepsNothingAcrossOpens) {
    {
        auto store = PrefStore::open(":memory:");
        EXPECT_EQ(store->path(), ":memory:");
        store->setInt("Score", 5);
        EXPECT_EQ(store->getInt("Score"), 5);
    }
    auto store = PrefStore::open(":memory:");
    EXPECT_FALSE(store->hasKey("Score"));
    EXPECT_TRUE(store->keys().empty());
    // The name is special and must not end up as a file in the working directory.
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST_F(PrefStoreTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "a'b", "\"quoted\"", "%", "_", "?1", "back\\slash", "", " padded ", "ключ",
    };
    {
        auto store = openFile();
        // The values carry SQL too. Had any of it run, the rows written before it would be missing
        // below.
        for (const std::string& key : keys) store->setString(key, key + "'); DELETE FROM prefs; --");
        store->setInt("plain", 1);
    }
    auto store = openFile();
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->hasKey(key));
        EXPECT_EQ(store->getString(key), key + "'); DELETE FROM prefs; --");
    }
    EXPECT_EQ(store->getInt("plain"), 1);
    // As a search pattern this would match every key, and "a" would match the start of "a'b" in a
    // prefix search; a key has to match exactly.
    EXPECT_FALSE(store->hasKey("%%"));
    EXPECT_FALSE(store->hasKey("a"));
    std::vector<std::string> expected = keys;
    expected.push_back("plain");
    // Plain byte order, the same as the store's: the empty key comes first and the Cyrillic one
    // last.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store->keys(), expected);
}

TEST_F(PrefStoreTest, CurrentIsAMemoryStoreUntilOneIsSet) {
    // Drops a store that an earlier test may have left as the current one.
    PrefStore::setCurrent(nullptr);
    EXPECT_EQ(PrefStore::current().path(), ":memory:");
    PrefStore::current().setInt("Score", 3);
    EXPECT_EQ(PrefStore::current().getInt("Score"), 3);

    PrefStore::setCurrent(openFile());
    EXPECT_EQ(PrefStore::current().path(), path);
    // The score went to the memory store, and setting another store does not carry it over.
    EXPECT_FALSE(PrefStore::current().hasKey("Score"));

    // This also closes the file before the fixture removes its folder.
    PrefStore::setCurrent(nullptr);
    EXPECT_EQ(PrefStore::current().path(), ":memory:");
    EXPECT_FALSE(PrefStore::current().hasKey("Score"));
    // The calls just above brought a memory store into being; later tests start without it.
    PrefStore::setCurrent(nullptr);
}

// Sets or unsets an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied, since changing the environment may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    ~EnvOverride() { apply(old_); }

private:
    // No value means unset, which is not the same as set to an empty text; the path cases need
    // both.
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name has to outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    std::optional<std::string> dataHome;
    std::string expected;
};

TEST(PrefStorePath, FollowsXdgDataHomeElseHome) {
    // A trailing slash makes no difference. A variable that is unset, empty or a relative path is
    // passed over in favour of the home folder.
    const std::vector<PathCase> cases = {
        {"/srv/data", "/srv/data/cargovane/progress.db"},
        {"/srv/data/", "/srv/data/cargovane/progress.db"},
        {std::nullopt, "/home/driver/.local/share/cargovane/progress.db"},
        {"", "/home/driver/.local/share/cargovane/progress.db"},
        {"relative/data", "/home/driver/.local/share/cargovane/progress.db"},
    };
    EnvOverride home("HOME", "/home/driver");
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Made anew in each round, so the variable is back to its former state before the next
        // case.
        EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(std::filesystem::path(PrefStore::defaultPath()).lexically_normal(),
                  std::filesystem::path(c.expected));
    }
}

}  // namespace
