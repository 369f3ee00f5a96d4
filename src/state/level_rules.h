#pragma once
// The rules of every level, the one table of them: a new level is a row here and its scene
// content/scenes/LEVELn.yaml (with its marker and lock on the level picker's scene).
#include <array>
#include <string>
#include <string_view>

struct LevelRules {
    int maxgoods;  // goods loaded at the start
    int mingoods;  // goods needed at the destination
    int maxtime;   // time limit in seconds
};

namespace levelrules {

// Row n-1 belongs to level n.
inline constexpr std::array<LevelRules, 15> levels = {{
    {3, 1, 120},
    {1, 1, 120},
    {8, 4, 180},
    {14, 5, 200},
    {8, 4, 180},
    {8, 5, 200},
    {8, 5, 200},
    {8, 6, 180},
    {8, 7, 200},
    {26, 26, 200},
    {1, 1, 120},
    {8, 6, 90},
    {8, 8, 180},
    {8, 8, 120},
    {20, 15, 360},
}};
inline constexpr int count = static_cast<int>(levels.size());

constexpr bool isLevel(int n) { return n >= 1 && n <= count; }
// The rules of level n, which must be a level.
constexpr const LevelRules& of(int n) { return levels[static_cast<size_t>(n - 1)]; }

// One column of the table, entry n-1 for level n.
template <int LevelRules::*column>
constexpr std::array<int, count> columnOf() {
    std::array<int, count> values{};
    for (size_t i = 0; i < levels.size(); ++i) values[i] = levels[i].*column;
    return values;
}

// The scene of level n: "LEVEL" + n.
inline constexpr std::string_view scenePrefix = "LEVEL";
std::string sceneName(int n);
// "1 to 15", for messages about a level number outside the table.
std::string range();

// Reaching the destination of the last level opens the game won screen as "Gamewin"; the level
// complete screen's next button leads on to the next level up to lastLevelWithNext, and after
// it opens the game won screen as "GameWin".
inline constexpr const char* afterLastLevel = "Gamewin";
inline constexpr int lastLevelWithNext = 10;
inline constexpr const char* afterNextRunsOut = "GameWin";

}  // namespace levelrules
