#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// Names of types and enumerators, taken from the compiler so that no table has to repeat them.
namespace sixfold {

namespace detail {

/// The last identifier of a signature that ends in "= some::Name]"; empty when it ends in a cast number.
constexpr std::string_view LastName(std::string_view signature) {
    signature = signature.substr(signature.rfind("= ") + 2);
    signature.remove_suffix(1);
    const std::string_view name = signature.substr(signature.find_last_of(":)") + 1);
    return name.empty() || (name[0] >= '0' && name[0] <= '9') ? std::string_view() : name;
}

template <class T> constexpr auto TypeSignature() { return std::string_view(__PRETTY_FUNCTION__); }
template <auto Value> constexpr auto ValueSignature() { return std::string_view(__PRETTY_FUNCTION__); }

inline constexpr int kMostEnumerators = 80;

template <class Enum, int... Numbers> constexpr auto NamesOf(std::integer_sequence<int, Numbers...> /*numbers*/) {
    return std::array{LastName(ValueSignature<static_cast<Enum>(Numbers)>())...};
}

template <class Enum>
inline constexpr auto kEnumNames = NamesOf<Enum>(std::make_integer_sequence<int, kMostEnumerators>());

} // namespace detail

template <class T> constexpr std::string_view TypeName() { return detail::LastName(detail::TypeSignature<T>()); }

/// The names of an `enum class` by value, for values from 0 to 79; a gap has an empty name.
template <class Enum> constexpr std::span<const std::string_view> EnumNames() {
    std::span<const std::string_view> names = detail::kEnumNames<Enum>;
    while (!names.empty() && names.back().empty()) names = names.first(names.size() - 1);
    return names;
}

/// Empty for a value that has no name.
template <class Enum> constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < detail::kEnumNames<Enum>.size() ? detail::kEnumNames<Enum>[index] : std::string_view();
}

template <class Enum> constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    const auto names = EnumNames<Enum>();
    for (std::size_t i = 0; i < names.size() && !name.empty(); ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

} // namespace sixfold
