// The level check: every level of the game passes it, and a broken level has every one of its
// problems reported, not only the first.
#include <algorithm>

#include "app/level_check.h"
#include "game_binary.h"
#include "levels_fixture.h"

namespace {

// Level 3 without its fail page, with two crates of the table's eight (one beside the truck),
// a boulder on the road and a road that dips below where it ends: the ground hides the dip
// unless the ground lies below the road's lowest stretch (it does), so the dip is no problem.
// The check samples the road every 2 m at whole metres along it; the boulder's faces lie half
// a metre off them, so rounding never decides whether a sample meets it.
const char* kBrokenLevel = R"(
include:
  - template: level_stage
    with: {ambient: [0.5, 0.5, 0.5, 1], fog: [0.8, 0.8, 0.8, 1], fogEnd: 300, sky: [0.5, 0.6, 0.8, 1],
           sun: [40, 150, 0], sunColor: [1, 1, 1, 1], sunIntensity: 1, lamp: [50, 150, 0],
           lampColor: [1, 1, 1, 1], lampIntensity: 0.5}
  - level_controls
  - level_pause
  - {template: goods_crate, with: {name: goods1, at: [-0.45, 1.6, 10.0], size: 0.7, mass: 40}}
  - {template: goods_crate, with: {name: goods2, at: [4, 1.6, 10.0], size: 0.7, mass: 40}}
course:
  seed: 3
  start: [0, 0, 22]
  width: 12
  verge: 2
  pieces:
    - straight: 60
    - {descent: 30, drop: 2}
    - straight: 30
objects:
  - name: boulder
    position: [2.5, 0.5, -20.5]
    components: [{type: BoxCollider, size: [2, 2, 2]}]
)";

class LevelCheckTest : public ContentLevelTest {};

TEST_F(LevelCheckTest, ABrokenLevelHasEveryProblemReported) {
    engine.scenes().addScene("LEVEL3", kBrokenLevel);
    selectlevel::armLevel(3);
    ASSERT_TRUE(engine.scenes().load("LEVEL3"));
    std::vector<std::string> problems = levelProblems(engine, 3);
    std::sort(problems.begin(), problems.end());
    const std::vector<std::string> expected = {
        "\"boulder\" stands on the road 43 m from the start",
        "1 goods counted lost before Start",
        "2 goods in the scene, but the level tables load 8",
        "no object named \"homebtn\"",
        "no object named \"levelfailbg\"",
        "no object named \"levelfailpage\"",
        "no object named \"mgamesbtn\"",
        "no object named \"replay\"",
        "the goods \"goods2\" do not rest on the truck's bed",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(LevelCheckTest, ALevelWithoutACourseIsReported) {
    selectlevel::armLevel(2);
    engine.scenes().addScene("LEVEL2", "objects: []\n");
    ASSERT_TRUE(engine.scenes().load("LEVEL2"));
    const std::vector<std::string> problems = levelProblems(engine, 2);
    EXPECT_NE(
        std::find(problems.begin(), problems.end(), "no course: the road is not described by a \"course\" section"),
        problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "no truck was made at the spawn point"), problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "no object named \"Destination\""), problems.end());
}

TEST(LevelCheck, EveryLevelOfTheGamePasses) {
    const GameRun run = runGame("--check-levels");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level check: 15 levels, 0 problems"), std::string::npos) << run.out;
}

}  // namespace
