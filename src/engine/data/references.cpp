// How content names objects and handlers.
#include "engine/core/scenes.h"
#include "engine/data/schema.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using Objects = std::vector<Ref<Object>>;

constexpr std::string_view kTemplatePrefix = "template:";
constexpr auto kNowhere = std::string_view::npos;

/// `pattern` has one `*`.
bool Matches(std::string_view name, std::string_view pattern) {
    // The star stands for any run of characters, even none. The length check keeps prefix and
    // suffix from sharing characters: "ab*ba" needs four, so "aba" does not match although it
    // begins with "ab" and ends with "ba".
    const std::size_t star = pattern.find('*');
    return name.size() >= pattern.size() - 1 && name.starts_with(pattern.substr(0, star)) &&
           name.ends_with(pattern.substr(star + 1));
}

/// Every match among `objects` and below them that is not inside another match.
void CollectMatches(const Objects& objects, std::string_view pattern, Objects& matches) {
    for (const Ref<Object> object : objects) {
        if (Matches(object->name, pattern)) matches.push_back(object);
        else CollectMatches(object->Children(), pattern, matches);
    }
}

/// What one name of a path finds among `objects` and below them. `searched` is known to have no match below it.
Objects FindBelow(const Objects& objects, std::string_view name, const DataNode& reference,
                  Ref<Object> searched = nullptr) {
    Objects matches;
    if (name.find('*') != kNowhere) {
        CollectMatches(objects, name, matches);
        return matches;
    }
    // Goes down level by level and stops at the first level with a match, so the nearest object
    // wins. A "Door" among the children hides one among the grandchildren, and only two on the
    // same level are ambiguous.
    for (Objects level = objects; !level.empty() && matches.empty();) {
        Objects below;
        for (const Ref<Object> object : level) {
            if (object->name == name) matches.push_back(object);
            // The searched object is still compared by name above; just its children are skipped,
            // which saves walking the same subtree again.
            if (object != searched) below.insert(below.end(), object->Children().begin(), object->Children().end());
        }
        level = std::move(below);
    }
    if (matches.size() > 1) {
        reference.Fail(fmt::format("'{}' could be {} or {}", name, matches[0]->Path(), matches[1]->Path()));
    }
    return matches;
}

Objects FindOutwards(const ReadContext& context, std::string_view name, const DataNode& reference) {
    Ref<Object> searched;
    // Widens the search one parent at a time, starting below the context's object. The scope just
    // left becomes `searched` before `scope` moves up, so its own name is tested in the next round
    // but its subtree is not walked twice.
    for (Ref<Object> scope = context.object; scope; searched = scope, scope = scope->Parent()) {
        Objects matches = FindBelow(scope->Children(), name, reference, searched);
        if (!matches.empty()) return matches;
    }
    // Without an object the search begins here at the roots, and without roots it finds nothing.
    return context.roots ? FindBelow(*context.roots, name, reference, searched) : Objects();
}

Objects FindTemplates(std::string_view path) {
    Objects found;
    if (path.find('*') == kNowhere) {
        if (const Ref<Object> root = Templates::Find(path)) found.push_back(root);
        return found;
    }
    for (const std::string& candidate : Templates::Paths()) {
        if (Matches(candidate, path)) found.push_back(Templates::Find(candidate));
    }
    return found;
}

// Resolves the last name of the path below whatever the part before it finds. For "Hall/Door" the
// recursion looks up "Hall" outwards from the context's object, then "Door" is sought below each
// result. Only the first name of a path searches outwards.
Objects FollowPath(const ReadContext& context, std::string_view path, const DataNode& reference) {
    const std::size_t slash = path.rfind('/');
    // Without a slash, `npos + 1` wraps to 0 and the name is the whole path.
    const std::string_view name = path.substr(slash + 1);
    const bool isRelative = name == "." || name == "..";
    if (slash == kNowhere && !isRelative) return FindOutwards(context, name, reference);

    Objects found;
    for (const Ref<Object> from :
         slash == kNowhere ? Objects{context.object} : FollowPath(context, path.substr(0, slash), reference)) {
        // The context may have no object, in which case "." and ".." lead nowhere.
        if (!from) continue;
        const Objects next =
            isRelative ? Objects{name == "." ? from : from->Parent()} : FindBelow(from->Children(), name, reference);
        // The parent of a root is null and is dropped here, so callers get no null objects.
        std::ranges::copy_if(next, std::back_inserter(found), [](Ref<Object> object) { return object != nullptr; });
    }
    return found;
}

Argument ReadArgument(const Handler& handler, const DataNode& literal) {
    switch (handler.takes) {
    case Handler::Takes::Bool: return literal.AsBool();
    case Handler::Takes::Int: return literal.AsInt();
    case Handler::Takes::Float: return literal.AsFloat();
    case Handler::Takes::Text: return literal.Text();
    // Also reached for handlers that take the sender, which is supplied when the action runs and
    // cannot be written in content.
    default: literal.Fail(handler.name + " takes no argument");
    }
}

/// `name` is "Handler" or "Component::Handler".
Actions::Binding BindOn(const Object& object, std::string_view name, const DataNode& node) {
    // The first component with a fitting handler wins, in the object's own order. "Lamp::Toggle"
    // considers only components whose type name is exactly "Lamp"; a component whose class is not
    // registered is passed over.
    const std::size_t colons = name.find("::");
    for (const auto& component : object.Components()) {
        const TypeInfo* type = ComponentTypes::Of(*component);
        if (!type || (colons != kNowhere && type->name != name.substr(0, colons))) continue;
        const Handler* handler = type->FindHandler(colons == kNowhere ? name : name.substr(colons + 2));
        if (handler) return {component.get(), handler};
    }
    node.Fail(fmt::format("{} has no handler '{}'", object.Path(), name));
}

void ReadBindings(std::vector<Actions::Binding>& bindings, const DataNode& node, const ReadContext& context) {
    if (!node.IsScalar()) { // Lists may nest, so that a template can add its own handlers to a parameter's.
        for (const DataNode& item : node.Items()) ReadBindings(bindings, item, context);
        return;
    }
    const std::string& text = node.Text();
    // In "Door.Open(1.5)" the parenthesis is at 9, and searching backwards from there finds the
    // dot at 4 and not the one inside the number. The object is then "Door", the handler "Open"
    // and the literal "1.5".
    const std::size_t open = text.ends_with(')') ? text.find('(') : kNowhere;
    const std::size_t dot = text.rfind('.', open);
    if (dot == kNowhere) node.Fail("expected Object.Handler, not '" + text + "'");

    // ".Open" has its dot at 0 and means the object that holds the binding. A pattern such as
    // "Lamp*.Toggle" adds one binding for each object found.
    for (const Ref<Object> object : context.FindAll(DataNode::Scalar(dot == 0 ? "." : text.substr(0, dot), node))) {
        Actions::Binding binding = BindOn(*object, std::string_view(text).substr(0, open).substr(dot + 1), node);
        if (open != kNowhere) {
            const DataNode literal = DataNode::Scalar(text.substr(open + 1, text.size() - open - 2), node);
            // Read anew for each target, because objects matched by one pattern may have handlers
            // of the same name that take different types.
            binding.literal = ReadArgument(*binding.handler, literal);
        }
        bindings.push_back(std::move(binding));
    }
}

} // namespace

Objects ReadContext::FindAll(const DataNode& reference) const {
    const std::string_view text = reference.Text();
    // An empty text means no reference and is no error. Any other text has to find something or
    // the node fails, so for `FindOne` a null result means that the reference was empty.
    if (text.empty()) return {};
    const bool isTemplate = text.starts_with(kTemplatePrefix);
    Objects found =
        isTemplate ? FindTemplates(text.substr(kTemplatePrefix.size())) : FollowPath(*this, text, reference);
    if (found.empty()) reference.Fail(fmt::format("there is no {}'{}'", isTemplate ? "" : "object ", text));
    return found;
}

Ref<Object> ReadContext::FindOne(const DataNode& reference) const {
    const Objects found = FindAll(reference);
    if (found.size() > 1) reference.Fail("'" + reference.Text() + "' names more than one object");
    return found.empty() ? nullptr : found.front();
}

void Codec<Actions>::Read(Actions& value, const DataNode& node, const ReadContext& context) {
    value.bindings.clear();
    ReadBindings(value.bindings, node, context);
}

void Codec<Actions>::Remap(Actions& value, const Remapping& remapping) {
    value.ClearAdded();
    // The handler belongs to the type's description, which all objects of the class share, so just
    // the target has to be remapped.
    for (Actions::Binding& binding : value.bindings) remapping.Apply(binding.target);
}

} // namespace sixfold
