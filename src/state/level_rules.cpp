/*
 * Builds texts from the table's constants; sceneName(7) gives "LEVEL7", without checking n.
 */
#include "state/level_rules.h"

namespace levelrules {

std::string sceneName(int n) { return std::string(scenePrefix) + std::to_string(n); }

std::string range() { return "1 to " + std::to_string(count); }

}  // namespace levelrules
