// The content folder: which one is used, and what is said when a folder cannot be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content.h"

namespace {
namespace fs = std::filesystem;

// A scratch folder with an installed layout (prefix/bin/game, prefix/share/game) and a source tree.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() : root_(fs::path(::testing::TempDir()) / ("cv_content_" + std::to_string(getpid()))) {
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "src/content");
    }
    ~ContentTest() override { fs::remove_all(root_); }
    fs::path executable() const { return root_ / "prefix/bin/game"; }
    std::vector<std::string> candidates() const {
        return cv::contentCandidates(executable(), "../share/game", "game.content");
    }
    void writePointer(const std::string& line) { std::ofstream(root_ / "prefix/bin/game.content") << line << "\n"; }

    fs::path root_;
};

TEST_F(ContentTest, ABuildFoldersPointerComesFirstThenTheInstalledFolder) {
    fs::create_directories(root_ / "prefix/share/game");
    std::string error;
    EXPECT_EQ(cv::findContent(candidates(), error), (root_ / "prefix/share/game").string()) << error;
    // A build folder below an installed game's prefix still plays its own source tree.
    writePointer("../../src/content");
    EXPECT_EQ(cv::findContent(candidates(), error), (root_ / "src/content").string()) << error;
    // Its source tree gone, the installed content stands in.
    fs::remove_all(root_ / "src/content");
    EXPECT_EQ(cv::findContent(candidates(), error), (root_ / "prefix/share/game").string()) << error;
}

TEST_F(ContentTest, WithNoFolderTheErrorSaysWhereItLookedAndWhatToDo) {
    writePointer((root_ / "gone").string());
    std::string error;
    EXPECT_EQ(cv::findContent(candidates(), error), "");
    EXPECT_NE(error.find((root_ / "prefix/share/game").string()), std::string::npos) << error;
    EXPECT_NE(error.find((root_ / "gone").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--content DIR"), std::string::npos) << error;
    EXPECT_EQ(cv::findContent(cv::contentCandidates("", "../share/game", "game.content"), error), "");
    EXPECT_EQ(error, "no content folder found; give one with --content DIR");
}

TEST_F(ContentTest, AFolderThatCannotBeUsedKeepsTheOneOpen) {
    cv::Content content;
    std::string error;
    EXPECT_EQ(content.path("meshes", "crate.obj"), "") << "no folder is open yet";
    ASSERT_TRUE(content.open((root_ / "src/content").string(), error)) << error;
    EXPECT_EQ(content.path("meshes", "crate.obj"), (root_ / "src/content/meshes/crate.obj").string());
    EXPECT_FALSE(content.open((root_ / "missing").string(), error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_EQ(content.root(), (root_ / "src/content").string());
}

}  // namespace
