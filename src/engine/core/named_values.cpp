/*
 * Ties names to variables owned elsewhere and moves their values to and from text. Each entry
 * holds a pointer or, for read-only values, a function that produces the text. One variant covers
 * both, and format and parse pick their code by the type it holds. Settable entries save their
 * text when added, and reset parses that text again. Lookups go through the entries in the order
 * they were added.
 */
#include "engine/core/named_values.h"

#include <cstdio>

#include "engine/core/numbers.h"

namespace cv {
namespace {

template <class T>
bool store(std::optional<T> parsed, T* v) {
    // A failed parse leaves the variable as it was.
    if (parsed) *v = *parsed;
    return parsed.has_value();
}

}  // namespace

// Only the pointer is kept, so the variable has to outlive its use through this table. Its text is
// taken here, before target is moved into the entry.
void NamedValues::addEntry(std::string name, Target target) {
    std::string initial = format(target);
    entries_.push_back({std::move(name), std::move(target), std::move(initial), {}});
}

void NamedValues::add(std::string name, int* value) { addEntry(std::move(name), value); }
void NamedValues::add(std::string name, float* value) { addEntry(std::move(name), value); }
void NamedValues::add(std::string name, bool* value) { addEntry(std::move(name), value); }
void NamedValues::add(std::string name, std::string* value) { addEntry(std::move(name), value); }
void NamedValues::add(std::string name, std::optional<std::string>* value) { addEntry(std::move(name), value); }

void NamedValues::addReadOnly(std::string name, Formatter format, std::function<void()> reset) {
    // No starting text is saved, because parse refuses a Formatter; reset calls the given function
    // instead.
    entries_.push_back({std::move(name), std::move(format), "", std::move(reset)});
}

std::string NamedValues::format(const Target& target) {
    struct Visitor {
        std::string operator()(int* v) const { return std::to_string(*v); }
        std::string operator()(float* v) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*v));
            return buf;
        }
        std::string operator()(bool* v) const { return *v ? "true" : "false"; }
        std::string operator()(std::string* v) const { return *v; }
        std::string operator()(std::optional<std::string>* v) const { return v->value_or("none"); }
        std::string operator()(const Formatter& f) const { return f(); }
    };
    return std::visit(Visitor{}, target);
}

bool NamedValues::parse(const Target& target, std::string_view text) {
    struct Visitor {
        std::string_view text;
        bool operator()(int* v) const { return store(parseNumber<int>(text), v); }
        bool operator()(float* v) const { return store(parseNumber<float>(text), v); }
        bool operator()(bool* v) const {
            // Only these two exact words count; "1" or "True" is refused and the variable stays
            // unchanged.
            if (text != "true" && text != "false") return false;
            *v = text == "true";
            return true;
        }
        bool operator()(std::string* v) const {
            *v = std::string(text);
            return true;
        }
        bool operator()(std::optional<std::string>* v) const {
            // Mirrors format, which prints an empty optional as "none", so that word clears the
            // value.
            if (text == "none")
                v->reset();
            else
                *v = std::string(text);
            return true;
        }
        bool operator()(const Formatter&) const { return false; }
    };
    return std::visit(Visitor{text}, target);
}

bool NamedValues::set(std::string_view name, std::string_view text, std::string& error) {
    for (Entry& e : entries_) {
        // The first entry with the name decides the result; a later one with the same name is not
        // reached.
        if (e.name != name) continue;
        if (std::holds_alternative<Formatter>(e.target)) {
            error = std::string(name) + " is an object handle and cannot be set";
            return false;
        }
        if (parse(e.target, text)) return true;
        error = "\"" + std::string(text) + "\" is not a valid value for " + std::string(name);
        return false;
    }
    error = "unknown shared value \"" + std::string(name) + "\"";
    return false;
}

bool NamedValues::has(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return true;
    return false;
}

// The text is made from the variable at the time of the call, so changes made directly in code
// show up too.
std::optional<std::string> NamedValues::get(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return format(e.target);
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> NamedValues::dump() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Entry& e : entries_) out.emplace_back(e.name, format(e.target));
    return out;
}

void NamedValues::reset() {
    for (Entry& e : entries_) {
        // A read-only entry added with an empty reset function falls through to parse, which
        // refuses it and changes nothing.
        if (e.resetReadOnly)
            e.resetReadOnly();
        else
            static_cast<void>(parse(e.target, e.initial));  // the value's own text reads back
    }
}

}  // namespace cv
