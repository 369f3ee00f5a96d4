#pragma once
// How a finished run is rated and what it adds to the stored progress; the level complete
// and game won screens share it.
//
// The medal bands are closed: gold below 30 s, silver from 30 s to below 120 s, bronze from
// 120 s on. Every run earns a medal, so no score is left over from an earlier run.

#include <initializer_list>

enum class Medal { Bronze, Silver, Gold };

// The sum kept within the whole numbers the game stores: a goods count set by hand to the
// largest integer gives the largest score, never a negative one.
int saturatedSum(std::initializer_list<long long> parts);

struct RunRating {
    Medal medal = Medal::Bronze;
    int levelscore = 0;  // the medal's points
    int timebonus = 0;   // equal to the medal's points
    int goodsscore = 0;  // 100 per good delivered

    int points() const { return saturatedSum({levelscore, timebonus, goodsscore}); }
};

// seconds: the run's elapsed whole seconds (its sign is ignored); goods: goods delivered.
RunRating rateRun(float seconds, int goods);

// Adds points to the stored "Score" and raises the stored "LevelsUnlocked" to unlocklevel
// (it never goes down), each in one transaction of its own. Returns the new total, the one in
// memory even when the store could not keep it.
int storeRunResult(int points, int unlocklevel);
