#pragma once
// Pictures and fonts by resource name. Each is read from the content folder the first time
// it is asked for and kept as long as the engine that asked (draw lists, components and the
// renderer's uploads hold pointers to it, and all of them end with that engine).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cv {

template <class T>
class ResourceTable {
public:
    using Loader = std::function<std::unique_ptr<T>(const std::string& name)>;

    // The named resource, loaded on first use; null (not remembered) when it cannot be loaded.
    const T* find(std::string_view name, const Loader& load) {
        if (auto it = items_.find(name); it != items_.end()) return it->second.get();
        std::unique_ptr<T> loaded = load(std::string(name));
        if (!loaded) return nullptr;
        return items_.emplace(std::string(name), std::move(loaded)).first->second.get();
    }

    // Adds or replaces a resource; a replaced one keeps its address.
    T& put(const std::string& name, T value) {
        auto it = items_.find(name);
        if (it == items_.end()) return *items_.emplace(name, std::make_unique<T>(std::move(value))).first->second;
        *it->second = std::move(value);
        return *it->second;
    }

private:
    std::map<std::string, std::unique_ptr<T>, std::less<>> items_;
};

}  // namespace cv
