#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One value of an enumeration as data names it.
template <class T>
struct EnumName {
    T value;
    std::string_view name;
};

/// An enumeration whose values data may give by name as well as by number. The list is declared beside
/// the enumeration and found by argument-dependent lookup:
///
///     enum class TrackKind { Animation = 0, Camera = 1 };
///     inline constexpr EnumName<TrackKind> TRACK_KIND_NAMES[] = {{TrackKind::Animation, "Animation"},
///                                                                {TrackKind::Camera, "Camera"}};
///     constexpr std::span<const EnumName<TrackKind>> EnumNamesOf(TrackKind) { return TRACK_KIND_NAMES; }
///
/// A field of such a type reads "Camera" or 1; any other name or number is an error line at load and
/// the field keeps its default, so code compares the value, never a string, while it runs.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    { EnumNamesOf(value) } -> std::convertible_to<std::span<const EnumName<T>>>;
};

/// The value data names `name` (exact letter case), or nothing.
template <NamedEnum T>
std::optional<T> EnumFromName(std::string_view name) {
    for (const EnumName<T>& entry : EnumNamesOf(T{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

/// The name of a listed value; empty for a value the list does not hold.
template <NamedEnum T>
std::string_view EnumNameOf(T value) {
    for (const EnumName<T>& entry : EnumNamesOf(T{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

template <NamedEnum T>
bool IsListedEnum(T value) {
    for (const EnumName<T>& entry : EnumNamesOf(T{})) {
        if (entry.value == value) {
            return true;
        }
    }
    return false;
}

/// "Animation, Camera", for error lines.
template <NamedEnum T>
std::string EnumNamesText() {
    std::string text;
    for (const EnumName<T>& entry : EnumNamesOf(T{})) {
        text += (text.empty() ? "" : ", ") + std::string(entry.name);
    }
    return text;
}

}  // namespace Engine
