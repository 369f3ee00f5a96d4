#pragma once
// One line of the on-screen message list, shown from startTime to endTime (game seconds).
#include <string>

struct JMessageData {
    std::string str;
    float startTime = 0;
    float endTime = 0;
};
