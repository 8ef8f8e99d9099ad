/*
 * Reads content nodes into C++ values and keeps the registry that leads from a component's name or
 * class to its description. Registration stores only a function that yields the description, and
 * the lookups call it. `TypeInfo::Read` hands each entry of a map to the field of that name, whose
 * reader passes through a `Codec` to the `ReadPlain` overloads here for simple types. Input of the
 * wrong shape fails on the node it came from.
 */
#include "engine/data/schema.h"

#include "engine/data/content_index.h"

#include <fmt/format.h>

#include <charconv>
#include <typeindex>

namespace sixfold {
namespace {

struct Registry {
    // The keys are views, so a registered name must outlive the registry.
    std::map<std::string_view, ComponentTypes::Describer> byName;
    std::unordered_map<std::type_index, ComponentTypes::Describer> byType;
};

Registry& Components() {
    // Created on first use, since components register from static objects in other source files,
    // whose order of construction is not fixed.
    static Registry registry;
    return registry;
}

/// Fills the first of `numbers` from a list of at least `least`.
template <std::size_t Most>
std::array<float, Most> ReadNumbers(const DataNode& node, std::size_t least, std::array<float, Most> numbers) {
    // `numbers` arrives holding the defaults, and those beyond the end of the list keep them. The
    // upper bound also keeps the transform from writing past the array.
    if (!node.IsList() || node.Items().size() < least || node.Items().size() > Most) {
        node.Fail(least == Most ? fmt::format("expected a list of {} numbers", Most)
                                : fmt::format("expected a list of {} or {} numbers", least, Most));
    }
    std::ranges::transform(node.Items(), numbers.begin(), &DataNode::AsFloat);
    return numbers;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    unsigned value = 0;
    // Every character must be a hex digit, or parsing stops before the end. An empty text and one
    // too long for `unsigned` get past this line, but the length checks below refuse them.
    if (std::from_chars(text.data(), text.data() + text.size(), value, 16).ptr != text.data() + text.size()) return {};
    if (text.size() == 6) return Color::Hex(value);
    // "FF000080" splits into FF0000 and an alpha of 128 / 255, about 0.5.
    if (text.size() == 8) return Color::Hex(value >> 8U, static_cast<float>(value & 0xFFU) / 255);
    return {};
}

// Gives a colour the kind that `Assets` needs. Its codec reads the entry's value like any other
// colour, so an entry can be hex digits, a list or the name of another entry.
struct NamedColor {
    static constexpr std::string_view kKind = "color";
    Color color;
};

} // namespace

template <> struct Codec<NamedColor> {
    static void Read(NamedColor& value, const DataNode& node, const ReadContext& /*context*/) {
        ReadValue(value.color, node);
    }
};

const RegisterAssets<NamedColor> registeredAssets;

void TypeInfo::Read(void* self, const DataNode& node, const ReadContext& context) const {
    for (const auto& [key, value] : node.Entries()) {
        // Fields that the node leaves out keep the value they had. Of two fields with the same
        // name the first declared is set, unlike handlers, where the last one counts.
        const auto field = std::ranges::find(fields, key, &FieldInfo::name);
        if (field == fields.end()) value.Fail(fmt::format("{} has no field '{}'", name, key));
        field->read(self, value, context);
    }
}

const Handler* TypeInfo::FindHandler(std::string_view handlerName) const {
    // From the end, so that a class's own handler hides an inherited one.
    const auto found = std::ranges::find(handlers.rbegin(), handlers.rend(), handlerName, &Handler::name);
    return found == handlers.rend() ? nullptr : &*found;
}

void ComponentTypes::Register(std::string_view name, const std::type_info& type, Describer describe) {
    // `emplace` keeps the first registration if a name or class comes twice.
    Components().byName.emplace(name, describe);
    Components().byType.emplace(type, describe);
}

const TypeInfo* ComponentTypes::Find(std::string_view name) {
    const auto found = Components().byName.find(name);
    return found == Components().byName.end() ? nullptr : &found->second();
}

const TypeInfo* ComponentTypes::Of(const Component& component) {
    // Looks up the object's actual class. A derived class that is not registered itself gives
    // null, not the description of its base.
    const auto found = Components().byType.find(typeid(component));
    return found == Components().byType.end() ? nullptr : &found->second();
}

namespace detail {

void ReadPlain(bool& value, const DataNode& node) { value = node.AsBool(); }

void ReadPlain(int& value, const DataNode& node) { value = node.AsInt(); }

void ReadPlain(float& value, const DataNode& node) { value = node.AsFloat(); }

void ReadPlain(std::string& value, const DataNode& node) { value = node.Text(); }

void ReadPlain(DataNode& value, const DataNode& node) { value = node; }

void ReadPlain(Vec2& value, const DataNode& node) {
    const auto [x, y] = node.IsScalar() ? std::array{node.AsFloat(), node.AsFloat()} : ReadNumbers<2>(node, 2, {});
    value = {x, y};
}

void ReadPlain(Vec3& value, const DataNode& node) {
    if (node.IsScalar()) {
        value = kOne * node.AsFloat();
        return;
    }
    // A list of two keeps the present depth: [1, 2] read into (0, 0, 5) gives (1, 2, 5).
    const auto [x, y, z] = ReadNumbers<3>(node, 2, {0, 0, value.z});
    value = {x, y, z};
}

void ReadPlain(Quat& value, const DataNode& node) {
    const auto [pitch, yaw, roll] = ReadNumbers<3>(node, 3, {});
    value = Quat::Euler(pitch, yaw, roll);
}

void ReadPlain(Rect& value, const DataNode& node) {
    const auto [x, y, width, height] = ReadNumbers<4>(node, 4, {});
    value = {x, y, width, height};
}

// Hex is tried before names, so a `color` entry called "facade" could not be reached: its six
// letters are all hex digits. A list of three numbers gets an alpha of 1.
void ReadPlain(Color& value, const DataNode& node) {
    if (node.IsList()) {
        const auto [r, g, b, a] = ReadNumbers<4>(node, 3, {0, 0, 0, 1});
        value = {r, g, b, a};
    } else if (const auto hex = ParseHexColor(node.Text())) {
        value = *hex;
    } else if (const auto named = Assets<NamedColor>::Find(node.Text())) {
        value = named->color;
    } else {
        node.Fail("'" + node.Text() + "' is not a colour");
    }
}

int ReadEnumerator(const DataNode& node, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, node.Text());
    // An empty text fails even if `names` contains an empty string.
    if (found == names.end() || node.Text().empty()) {
        node.Fail(fmt::format("expected one of {}, not '{}'", fmt::join(names, ", "), node.Text()));
    }
    // The caller casts this index to the enum, so `names` must follow the enumerators' values from
    // 0 without gaps.
    return static_cast<int>(found - names.begin());
}

void FailMissingComponent(const DataNode& reference, const Object& object, std::string_view type) {
    reference.Fail(fmt::format("{} has no {}", object.Path(), type));
}

} // namespace detail
} // namespace sixfold
