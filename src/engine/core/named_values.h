#pragma once
// A table of process-wide variables reachable by name ("CLASS.MEMBER"): the command line
// sets them and the dump prints them. Each entry remembers its value at registration,
// so the whole table can be put back to how the process started.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cv {

class NamedValues {
public:
    using Formatter = std::function<std::string()>;

    void add(std::string name, int* value);
    void add(std::string name, float* value);
    void add(std::string name, bool* value);
    void add(std::string name, std::string* value);
    void add(std::string name, std::optional<std::string>* value);  // "none" when empty
    // A value that can be printed but not set (object handles); reset clears it.
    void addReadOnly(std::string name, Formatter format, std::function<void()> reset);

    // Parses text for the named entry; false with a reason when the name or text is wrong.
    [[nodiscard]] bool set(std::string_view name, std::string_view text, std::string& error);
    bool has(std::string_view name) const;
    std::optional<std::string> get(std::string_view name) const;
    // Every entry as (name, value text), in registration order.
    std::vector<std::pair<std::string, std::string>> dump() const;
    // Puts every entry back to its value at registration.
    void reset();

private:
    using Target = std::variant<int*, float*, bool*, std::string*, std::optional<std::string>*, Formatter>;
    struct Entry {
        std::string name;
        Target target;
        std::string initial;
        std::function<void()> resetReadOnly;
    };
    static std::string format(const Target& target);
    [[nodiscard]] static bool parse(const Target& target, std::string_view text);
    void addEntry(std::string name, Target target);

    std::vector<Entry> entries_;
};

}  // namespace cv
