#include "app/dump.h"

#include "platform/prefs/pref_store.h"
#include "state/shared_context.h"

void printDump(cv::Engine& engine, std::ostream& out) {
    out << "scene = " << engine.world().sceneName() << '\n';
    for (const auto& [name, value] : sharedcontext::table().dump()) out << name << " = " << value << '\n';
    cv::PrefStore& prefs = cv::PrefStore::current();
    for (const std::string& key : prefs.keys()) out << "pref." << key << " = " << prefs.valueText(key) << '\n';
}
