/*
 * Keeps the table in a function-local static, so it exists whenever registration first asks.
 */
#include "state/shared_context.h"

namespace sharedcontext {

cv::NamedValues& table() {
    static cv::NamedValues members;
    return members;
}

void reset() { table().reset(); }

bool flag(std::string_view name) { return table().get(name) == "true"; }

}  // namespace sharedcontext
