#pragma once
// The shared game context: every class-wide member that carries play between scenes or
// signals between the objects of a level, reachable by its "CLASS.MEMBER" name.
#include "platform/core/named_values.h"

namespace sharedcontext {

// The table of every member, made when the process starts.
cv::NamedValues& table();
// Puts every member back to its value at process start (tests do this between cases).
void reset();

} // namespace sharedcontext
