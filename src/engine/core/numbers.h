#pragma once
// The one way text becomes a number, for the command line, scenario files, data-file fields,
// meshes and stored values: std::from_chars on the whole text, no locale, no surrounding
// spaces. A leading '+' is allowed; a floating-point result must be finite.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace cv {

template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
std::optional<T> parseNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace cv
