#pragma once
#include <ostream>

#include "platform/scene/engine.h"

// "scene = NAME", every shared value as "CLASS.MEMBER = VALUE", every stored key as "pref.KEY = VALUE".
void printDump(cv::Engine& engine, std::ostream& out);
