#pragma once
// The one way text becomes a number, for the command line, scenario files, data-file fields,
// meshes and stored values: std::from_chars on the whole text, no locale, no surrounding
// spaces. A leading '+' is allowed; a floating-point result must be finite.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif
#include <string_view>
#include <system_error>
#include <type_traits>

namespace cv {

#ifdef __EMSCRIPTEN__
// Emscripten's libc++ has no floating-point from_chars. Its C library knows only the "C" locale,
// so strtod reads the same numbers, once held to what from_chars takes: no leading space, no hex.
template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::string text(first, last);
        if (text.empty() || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos)
            return {first, std::errc::invalid_argument};
        char* stop = nullptr;
        errno = 0;
        T read;
        if constexpr (std::is_same_v<T, float>)
            read = std::strtof(text.c_str(), &stop);
        else if constexpr (std::is_same_v<T, double>)
            read = std::strtod(text.c_str(), &stop);
        else
            read = std::strtold(text.c_str(), &stop);
        if (stop == text.c_str()) return {first, std::errc::invalid_argument};
        value = read;
        return {first + (stop - text.c_str()), errno == ERANGE ? std::errc::result_out_of_range : std::errc()};
    } else {
        return std::from_chars(first, last, value);
    }
}
#else
template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#endif

template <class T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)std::optional<T> parseNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = readNumber(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The shortest text that parseNumber reads back as the same float.
inline std::string shortestText(float value) {
    char text[32];
#ifdef __EMSCRIPTEN__
    // No floating-point to_chars there either: the fewest digits that read back the same.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (digits == 9 || std::strtof(text, nullptr) == value) return text;
    }
#else
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#endif
}

}  // namespace cv
