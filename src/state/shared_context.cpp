#include "state/shared_context.h"

namespace sharedcontext {

cv::NamedValues& table() {
    static cv::NamedValues members;
    return members;
}

void reset() { table().reset(); }

} // namespace sharedcontext
