#pragma once

#include "engine/data/type_info.h"

namespace sixfold {

/// Turns expanded object data into unborn objects, in two passes so that a field can name any of them.
class TreeBuilder {
public:
    /// Makes a root with its descendants and their components.
    Ref<Object> Add(const std::string& name, const DataNode& data);
    void ReadFields() const;

private:
    struct Unread {
        Ref<Component> component;
        const TypeInfo* type = nullptr;
        DataNode fields;
    };
    Ref<Object> Make(const std::string& name, const DataNode& data, Ref<Object> parent);
    void AddComponent(Object& object, const std::string& typeName, DataNode fields);

    std::vector<Ref<Object>> roots_;
    std::vector<Unread> unread_;
};

} // namespace sixfold
