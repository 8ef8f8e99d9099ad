/*
 * Expands a scene or template into one plain tree, with its bases merged and its repeated children
 * written out. Expand fetches an entry, fills in its arguments and hands it to Overlaid, which
 * first lays down the bases through WithBases and then the entry's own keys. Bases go through
 * Expand again, and children through Overlaid, so inheritance works at every level of the tree.
 * Limits on depth and on copies end circular or exploding content with an error at the node that
 * caused it.
 */
#include "engine/data/object_data.h"

#include "engine/data/content_library.h"
#include "engine/data/parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace sixfold {
namespace {

/// A scene starts from scenes, an object from templates.
enum class Family { Scene, Template };

bool IsRemoval(const DataNode& node) { return node.IsScalar() && node.Text() == "remove"; }

// `base` may be a single name or a list of names, and without it the list is empty.
std::vector<DataNode> BasesOf(const DataNode& data) {
    const DataNode& base = data["base"];
    return base.IsScalar() ? std::vector{base} : base.Items();
}

/// More copies of one child than any screen or board could show.
constexpr int kMostRepeats = 1000;
/// The same for copies within copies, which multiply: a crowd of props, each of many parts, stays well within it.
constexpr std::size_t kMostCopies = 10000;

int RepeatsOf(const DataNode& child) {
    const DataNode& repeat = child["repeat"];
    const int count = repeat.AsInt();
    if (count < 0 || count > kMostRepeats) repeat.Fail(fmt::format("repeat is {}, not 0 to {}", count, kMostRepeats));
    return count;
}

/// The parameters of each copy of a child with `repeat` or `each`.
std::vector<DataNode> RowsOf(const DataNode& child) {
    std::vector<DataNode> rows = child["each"].Items();
    // `repeat` decides the number of rows when both are given: with two rows in `each` and a
    // repeat of 3, the third row holds only i = 2 and n = 3. Surplus rows are dropped.
    if (child.Has("repeat")) rows.resize(static_cast<std::size_t>(RepeatsOf(child)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Set("i", DataNode::Scalar(std::to_string(i), child));
        rows[i].Set("n", DataNode::Scalar(std::to_string(i + 1), child));
    }
    return rows;
}

// Serves one entry. depth_ and copies_ describe the branch being expanded, so each is put back
// when its branch is done.
class Expander {
public:
    explicit Expander(const ContentLibrary& library) : library_(library) {}

    DataNode Expand(Family family, const DataNode& name, const DataNode& arguments) {
        // depth_ grows with each nested Expand, through bases and through the bases of children
        // alike, so a circle ends here. After a throw it stays raised, but the Expander in
        // ExpandEntry ends with that throw.
        if (++depth_ > kDeepestInheritance) name.Fail("'" + name.Text() + "' starts from or contains itself");
        // Arguments are filled in before the bases are looked at, so `base` and `with` can
        // themselves use the entry's parameters.
        DataNode expanded = Overlaid({}, WithArguments(Written(family, name), arguments), family);
        --depth_;
        return expanded;
    }

private:
    DataNode Written(Family family, const DataNode& name) const {
        const bool isScene = family == Family::Scene;
        const auto source = isScene ? library_.SceneSource(name.Text()) : library_.TemplateSource(name.Text());
        if (!source) name.Fail(fmt::format("there is no {} '{}'", isScene ? "scene" : "template", name.Text()));
        return library_.Written(*source);
    }

    // Whether the entry, or something it starts from, declares the parameter. A base whose name
    // starts with '$' is not known yet, so it counts as a yes. The depth limit only ends the
    // search in a circle; Expand reports it.
    bool Takes(Family family, const DataNode& name, std::string_view parameter, int depth = 0) const {
        const DataNode written = Written(family, name);
        if (written["params"].Has(parameter)) return true;
        return depth < kDeepestInheritance && std::ranges::any_of(BasesOf(written), [&](const DataNode& base) {
                   return base.Text().starts_with('$') || Takes(family, base, parameter, depth + 1);
               });
    }

    /// `under` with the bases of `data` laid on it. Each base gets the arguments that it has a use for.
    DataNode WithBases(DataNode under, const DataNode& data, Family family) {
        // Starts with all the arguments and loses those that some base takes. One argument may
        // serve several bases, but one that none takes is an error, also when there is no base at
        // all.
        DataNode unused = data["with"];
        for (const DataNode& base : BasesOf(data)) {
            DataNode arguments;
            for (const auto& [name, value] : data["with"].Entries()) {
                if (!Takes(family, base, name)) continue;
                arguments.Set(name, value);
                unused.Erase(name);
            }
            if (family == Family::Template) library_.NoteBase(base.Text());
            // Later bases are laid over earlier ones.
            under = under.MergedWith(Expand(family, base, arguments));
        }
        for (const auto& [name, value] : unused.Entries()) value.Fail("there is no parameter '" + name + "'");
        return under;
    }

    // The order decides what wins: `under` at the bottom, then the bases of `data`, then its own
    // keys.
    DataNode Overlaid(const DataNode& under, const DataNode& data, Family family = Family::Template) {
        DataNode object = WithBases(under.IsMap() ? under : DataNode::Map(data), data, family);
        for (const auto& [key, value] : data.Entries()) {
            if (key == "base" || key == "with") continue;
            // Keys that begin with a capital letter are components.
            const bool isComponent = std::isupper(static_cast<unsigned char>(key[0])) != 0;
            if (key == "children") {
                // Children are not merged like other keys, because a child's name may be a path or
                // stand for many copies.
                for (const auto& [name, child] : value.Entries()) AddChildren(object, name, child);
            } else if (isComponent && IsRemoval(value)) {
                if (!object.Has(key)) value.Fail("there is no " + key + " to remove");
                object.Erase(key);
            } else if (!isComponent || !value.IsNull() || !object.Has(key)) {
                // A component written without a value is added when it is new but does not get
                // here when it already exists, since merging null would wipe out its fields.
                object.Set(key, object[key].MergedWith(value));
            }
        }
        return object;
    }

    void AddChildren(DataNode& parent, const std::string& name, const DataNode& child) {
        if (!child.Has("repeat") && !child.Has("each")) return AddChild(parent, name, child);
        DataNode pattern = child;
        pattern.Erase("repeat");
        pattern.Erase("each");
        const std::vector<DataNode> rows = RowsOf(child);
        const std::size_t around = copies_;
        // Dividing avoids an overflowing product. Inside 100 copies at most 10000 / 100 = 100 rows
        // are allowed, so 200 fail.
        if (rows.size() > kMostCopies / around) {
            child.Fail(fmt::format("{} copies within {} copies around them make more than {}", rows.size(), around,
                                   kMostCopies));
        }
        copies_ = around * std::max<std::size_t>(rows.size(), 1);
        for (const DataNode& row : rows) {
            const std::string copyName = Substituted(DataNode::Scalar(name, child), row).Text();
            // Copies with the same name would be laid over one another and end up as a single
            // child.
            if (copyName == name) child.Fail("the name of a repeated child needs a parameter, such as $i");
            AddChild(parent, copyName, Substituted(pattern, row));
        }
        copies_ = around;
    }

    // A path such as "Panel/Title" reaches into existing children. Only its last part may name a
    // new child, and only if `data` is not a removal.
    void AddChild(DataNode& parent, std::string_view path, const DataNode& data) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const bool isLast = slash == std::string_view::npos;
        DataNode children = parent["children"];
        if (!children.Has(name) && (!isLast || IsRemoval(data))) data.Fail(fmt::format("there is no child '{}'", name));

        if (!isLast) {
            // `between` and `children` are independent copies, so each level has to be set back
            // into its parent after the change.
            DataNode between = children[name];
            AddChild(between, path.substr(slash + 1), data);
            children.Set(name, between);
        } else if (IsRemoval(data)) {
            children.Erase(name);
        } else {
            // For a new child children[name] is null, and Overlaid then starts from an empty map.
            children.Set(name, Overlaid(children[name], data));
        }
        parent.Set("children", children);
    }

    const ContentLibrary& library_;
    int depth_ = 0;
    /// How many times the child on hand is copied by the repetitions around it.
    std::size_t copies_ = 1;
};

DataNode ExpandEntry(const ContentLibrary& library, Family family, std::string_view name) {
    // Expand calls itself for bases, so WithoutParameters is applied here, once, to the finished
    // tree.
    return WithoutParameters(Expander(library).Expand(family, DataNode::Scalar(std::string(name)), {}));
}

} // namespace

DataNode ExpandScene(const ContentLibrary& library, std::string_view name) {
    return ExpandEntry(library, Family::Scene, name);
}

DataNode ExpandTemplate(const ContentLibrary& library, std::string_view path) {
    return ExpandEntry(library, Family::Template, path);
}

} // namespace sixfold
