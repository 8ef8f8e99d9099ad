#pragma once

#include "engine/core/reflection.h"
#include "engine/data/asset.h"
#include "engine/data/type_info.h"

#include <array>
#include <map>
#include <optional>

// How C++ types meet content. Include this from the .cpp file that defines `Describe`; headers need only the
// declaration of `Schema` that component.h gives.
namespace sixfold {

/// Reads a `T` from content: `static void Read(T&, const DataNode&, const ReadContext&)`. Specialise it for a type
/// with a short form of its own, and add `static void Remap(T&, const Remapping&)` if that type holds references.
template <class T> struct Codec;

template <class T> void ReadValue(T& value, const DataNode& node, const ReadContext& context = {}) {
    Codec<T>::Read(value, node, context);
}

template <class T> T ReadAs(const DataNode& node, const ReadContext& context = {}) {
    T value{};
    ReadValue(value, node, context);
    return value;
}

template <class T> void RemapValue(T& value, const Remapping& remapping) {
    if constexpr (requires { Codec<T>::Remap(value, remapping); }) Codec<T>::Remap(value, remapping);
}

template <class T> const TypeInfo& TypeInfoOf();

/// What a component's or record's `Describe` fills in.
template <class T> class Schema {
public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    /// A member that content can set and that a copy of the object receives.
    template <class Value, class Owner> Schema& Field(std::string_view name, Value Owner::*member) {
        info_.fields.push_back({std::string(name),
                                [member](void* self, const DataNode& node, const ReadContext& context) {
                                    ReadValue(static_cast<T*>(self)->*member, node, context);
                                },
                                [member](void* self, const void* source) {
                                    static_cast<T*>(self)->*member = static_cast<const T*>(source)->*member;
                                },
                                [member](void* self, const Remapping& remapping) {
                                    RemapValue(static_cast<T*>(self)->*member, remapping);
                                }});
        return *this;
    }

    /// A whole number that sizes a loop or a list, which content may set only within `least`..`most`.
    template <class Owner> Schema& Field(std::string_view name, int Owner::*member, int least, int most) {
        Field(name, member);
        info_.fields.back().read = [member, least, most](void* self, const DataNode& node, const ReadContext&) {
            const int value = node.AsInt();
            if (value < least || value > most) {
                node.Fail(std::to_string(value) + " is not within " + std::to_string(least) + ".." +
                          std::to_string(most));
            }
            static_cast<T*>(self)->*member = value;
        };
        return *this;
    }

    /// An operation that content can bind. It takes nothing, one `bool`, `int`, `float` or string, or the sending
    /// object as a `Ref<Object>`.
    template <class Result, class Owner, class... Param>
    Schema& Handler(std::string_view name, Result (Owner::*method)(Param...)) {
        return Bind<Param...>(name, [method](T& self, auto... args) { (self.*method)(args...); });
    }
    template <class Result, class Owner, class... Param>
    Schema& Handler(std::string_view name, Result (Owner::*method)(Param...) const) {
        return Bind<Param...>(name, [method](T& self, auto... args) { (self.*method)(args...); });
    }
    template <class Result, class... Param> Schema& Handler(std::string_view name, Result (*function)(Param...)) {
        return Bind<Param...>(name, [function](T& /*self*/, auto... args) { function(args...); });
    }

    /// Takes over all that `Base::Describe` declares.
    template <class Base> Schema& Inherit() {
        const TypeInfo& base = TypeInfoOf<Base>();
        const auto up = [](void* self) -> Base* { return static_cast<T*>(self); };
        for (const FieldInfo& field : base.fields) {
            info_.fields.push_back(
                {field.name,
                 [&field, up](void* self, const DataNode& node, const ReadContext& context) {
                     field.read(up(self), node, context);
                 },
                 [&field, up](void* self, const void* source) {
                     field.assign(up(self), static_cast<const Base*>(static_cast<const T*>(source)));
                 },
                 [&field, up](void* self, const Remapping& remapping) { field.remap(up(self), remapping); }});
        }
        info_.handlers.insert(info_.handlers.end(), base.handlers.begin(), base.handlers.end());
        return *this;
    }

private:
    using Takes = sixfold::Handler::Takes;

    template <class Value> static constexpr Takes TakesOf() {
        if constexpr (std::is_same_v<Value, bool>) return Takes::Bool;
        else if constexpr (std::is_same_v<Value, int>) return Takes::Int;
        else if constexpr (std::is_same_v<Value, float>) return Takes::Float;
        else if constexpr (std::is_same_v<Value, Ref<Object>>) return Takes::Sender;
        else return Takes::Text;
    }

    template <class Value> static auto Unpack(const Argument& argument, Ref<Object> sender) {
        if constexpr (TakesOf<Value>() == Takes::Sender) return sender;
        else if constexpr (TakesOf<Value>() == Takes::Text) return std::get<std::string>(argument);
        else return std::get<Value>(argument);
    }

    template <class... Param, class Call> Schema& Bind(std::string_view name, Call call) {
        static_assert(sizeof...(Param) <= 1, "a handler takes at most one argument");
        Takes takes = Takes::Nothing;
        ((takes = TakesOf<std::remove_cvref_t<Param>>()), ...);
        info_.handlers.push_back(
            {std::string(name), takes,
             [call](Component& target, [[maybe_unused]] const Argument& argument, [[maybe_unused]] Ref<Object> sender) {
                 call(static_cast<T&>(target), Unpack<std::remove_cvref_t<Param>>(argument, sender)...);
             }});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
concept Described = requires(Schema<T>& schema) { T::Describe(schema); };

/// A record that learns the name it is filed under.
template <class T>
concept NamedRecord = requires(T& record, const std::string& name) { record.name = name; };

template <class T> const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo made;
        made.name = TypeName<T>();
        if constexpr (Described<T>) {
            Schema<T> schema(made);
            T::Describe(schema);
        }
        if constexpr (std::derived_from<T, Component> && std::is_default_constructible_v<T>) {
            made.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        return made;
    }();
    return info;
}

/// `const RegisterComponents<Tile, Obstacle> registered;` at namespace scope lets content name these classes.
template <class... T> struct RegisterComponents {
    RegisterComponents() { (ComponentTypes::Register(TypeName<T>(), typeid(T), &TypeInfoOf<T>), ...); }
};

/// The named records of one kind. `T` has a `static constexpr std::string_view kKind` (the word before the name in
/// content) and a `Describe` or `Codec`; a member `name` receives the entry's name.
template <class T> class Assets {
public:
    /// None when the content has no such entry.
    static Asset<T> Find(std::string_view name) { return static_cast<const T*>(Kind().Find(name)); }
    /// In the order of the content's files and entries.
    static std::vector<std::string> Names() { return Kind().Names(); }

    static AssetKind Kind() {
        return {T::kKind, []([[maybe_unused]] const std::string& name, const DataNode& node) -> std::shared_ptr<void> {
                    auto record = std::make_shared<T>();
                    if constexpr (NamedRecord<T>) record->name = name;
                    ReadValue(*record, node);
                    return record;
                }};
    }
};

/// `const RegisterAssets<Material> registeredAssets;` makes the kind known to the content check.
template <class... T> struct RegisterAssets {
    RegisterAssets() { (AssetKind::Register(Assets<T>::Kind()), ...); }
};

namespace detail {
void ReadPlain(bool& value, const DataNode& node);
void ReadPlain(int& value, const DataNode& node);
void ReadPlain(float& value, const DataNode& node);
void ReadPlain(std::string& value, const DataNode& node);
void ReadPlain(Vec2& value, const DataNode& node);  ///< [x, y], or one number for both.
void ReadPlain(Vec3& value, const DataNode& node);  ///< [x, y, z], [x, y], or one number for all.
void ReadPlain(Quat& value, const DataNode& node);  ///< [pitch, yaw, roll].
void ReadPlain(Rect& value, const DataNode& node);  ///< [x, y, width, height].
void ReadPlain(Color& value, const DataNode& node); ///< RRGGBB, RRGGBBAA, [r, g, b], [r, g, b, a] or a `color` entry.
void ReadPlain(DataNode& value, const DataNode& node);
int ReadEnumerator(const DataNode& node, std::span<const std::string_view> names);
[[noreturn]] void FailMissingComponent(const DataNode& reference, const Object& object, std::string_view type);
} // namespace detail

template <class T>
    requires requires(T& value, const DataNode& node) { detail::ReadPlain(value, node); }
struct Codec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext& /*context*/) { detail::ReadPlain(value, node); }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext& /*context*/) {
        value = static_cast<T>(detail::ReadEnumerator(node, EnumNames<T>()));
    }
};

/// A plain record. If it has an `AfterRead(const DataNode&)`, that may finish it or `Fail` the node.
template <Described T> struct Codec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext& context) {
        TypeInfoOf<T>().Read(&value, node, context);
        if constexpr (requires { value.AfterRead(node); }) value.AfterRead(node);
    }
    static void Remap(T& value, const Remapping& remapping) {
        for (const FieldInfo& field : TypeInfoOf<T>().fields) field.remap(&value, remapping);
    }
};

template <class T> struct Codec<Ref<T>> {
    static Ref<T> On(Ref<Object> object) {
        if constexpr (std::is_same_v<T, Object>) return object;
        else return object ? object->Get<T>() : nullptr;
    }
    static void Read(Ref<T>& value, const DataNode& node, const ReadContext& context) {
        const Ref<Object> object = context.FindOne(node);
        value = On(object);
        if (object && !value) detail::FailMissingComponent(node, *object, TypeName<T>());
    }
    static void Remap(Ref<T>& value, const Remapping& remapping) { remapping.Apply(value); }
};

template <class T> struct Codec<Asset<T>> {
    static void Read(Asset<T>& value, const DataNode& node, const ReadContext& /*context*/) {
        value = node.Text().empty() ? nullptr : Assets<T>::Find(node.Text());
        if (!value && !node.Text().empty())
            node.Fail("there is no " + std::string(T::kKind) + " '" + node.Text() + "'");
    }
};

template <> struct Codec<Actions> {
    static void Read(Actions& value, const DataNode& node, const ReadContext& context);
    static void Remap(Actions& value, const Remapping& remapping);
};

template <class T> struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const DataNode& node, const ReadContext& context) {
        list.clear();
        for (const DataNode& item : node.Items()) {
            if (!ReadMatches(list, item, context)) list.push_back(ReadAs<T>(item, context));
        }
    }
    static void Remap(std::vector<T>& list, const Remapping& remapping) {
        if constexpr (std::is_class_v<T>) {
            for (T& item : list) RemapValue(item, remapping);
        }
    }

private:
    /// In a list of references, a name with a `*` stands for every match that has the wanted component.
    static bool ReadMatches(std::vector<T>& list, const DataNode& item, const ReadContext& context) {
        if constexpr (requires { Codec<T>::On(nullptr); }) {
            if (item.Text().find('*') == std::string::npos) return false;
            for (const Ref<Object> object : context.FindAll(item)) {
                if (const T found = Codec<T>::On(object)) list.push_back(found);
            }
            return true;
        }
        return false;
    }
};

template <class T, std::size_t Size> struct Codec<std::array<T, Size>> {
    static void Read(std::array<T, Size>& array, const DataNode& node, const ReadContext& context) {
        auto list = ReadAs<std::vector<T>>(node, context);
        if (list.size() != Size) node.Fail("expected a list of " + std::to_string(Size));
        std::move(list.begin(), list.end(), array.begin());
    }
    static void Remap(std::array<T, Size>& array, const Remapping& remapping) {
        for (T& item : array) RemapValue(item, remapping);
    }
};

template <class Key, class T, class Order> struct Codec<std::map<Key, T, Order>> {
    static void Read(std::map<Key, T, Order>& map, const DataNode& node, const ReadContext& context) {
        map.clear();
        for (const auto& [key, value] : node.Entries())
            ReadValue(map[ReadAs<Key>(DataNode::Scalar(key, value))], value, context);
    }
    static void Remap(std::map<Key, T, Order>& map, const Remapping& remapping) {
        for (auto& entry : map) RemapValue(entry.second, remapping);
    }
};

template <class T> struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const DataNode& node, const ReadContext& context) {
        value.reset();
        if (!node.IsNull()) value = ReadAs<T>(node, context);
    }
    static void Remap(std::optional<T>& value, const Remapping& remapping) {
        if (value) RemapValue(*value, remapping);
    }
};

/// A copy of the object gets a record of its own.
template <class T> struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const DataNode& node, const ReadContext& context) {
        value = node.IsNull() ? nullptr : std::make_shared<T>();
        if (value) ReadValue(*value, node, context);
    }
    static void Remap(std::shared_ptr<T>& value, const Remapping& remapping) {
        if (!value) return;
        value = std::make_shared<T>(*value);
        RemapValue(*value, remapping);
    }
};

} // namespace sixfold
