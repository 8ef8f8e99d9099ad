/*
 * Goes through all templates, scenes and other entries of the content and gathers the mistakes as
 * lines of text. `Checker::Run` handles templates first, then builds scene after scene in the
 * world, then looks up the entries that neither step has visited, and finally runs the checks
 * registered by `ContentCheck` objects. One `Problems` is passed through all of it, and its
 * `place` has to be set before each step because `Add` puts it in front of the message.
 */
#include "engine/data/content_check.h"

#include "engine/core/lists.h"
#include "engine/core/world.h"
#include "engine/data/content_library.h"

namespace sixfold {
namespace {

std::map<std::string_view, void (*)(Problems&)>& Checks() {
    // Built on first use, so that `ContentCheck` objects in other source files can register during
    // static initialization, whatever its order. The keys are views, so a name has to outlive the
    // map, as a literal does.
    static std::map<std::string_view, void (*)(Problems&)> checks;
    return checks;
}

class Checker {
public:
    Problems Run() {
        for (const std::string& file : library_.Index().EmptyFiles()) {
            problems_.lines.push_back(file + ":1: the file holds no entries");
        }
        for (const std::string& path : library_.TemplatePaths()) {
            Attempt(library_.TemplateSource(path).value(), [&] { CheckTemplate(path); });
        }
        for (const std::string& name : library_.SceneNames()) {
            Attempt(library_.SceneSource(name).value(), [&] { CheckScene(name); });
        }
        // Clears away the last scene checked and ends the sleep that `CheckScene` leaves the world
        // in.
        World::Current().BeginScene();
        World::Current().WakeScene();
        problems_.scene.clear();
        for (const auto& loose : looseEnds_) {
            // A template that is a base may leave such names open, so only the others are
            // reported. Throwing the stored error again sends it through the same test for
            // repeated lines.
            if (!library_.IsBase(loose.first)) Catching([&] { throw loose.second; });
        }

        for (const auto& key : library_.Index().Keys()) {
            if (!visited_.contains({key.kind, key.name})) Attempt({key.kind, key.name}, [&] { CheckAsset(key); });
        }
        for (const auto& check : Checks()) {
            problems_.place = check.first;
            Catching([&] { check.second(problems_); });
        }
        return problems_;
    }

private:
    template <class Work> void Catching(const Work& work) {
        try {
            work();
        } catch (const ContentError& error) {
            // A mistake in a template shows again in everything that uses it.
            if (!Contains(problems_.lines, error.what())) problems_.lines.emplace_back(error.what());
        } catch (const std::exception& error) {
            problems_.Add(error.what());
        }
    }

    template <class Work> void Attempt(const ContentLibrary::Source& source, const Work& work) {
        problems_.place = library_.Index().Where(source.kind, source.name) + ": " + source.name;
        if (!visited_.emplace(source.kind, source.name).second) problems_.Add("another kind of entry has this name");
        Catching(work);
    }

    /// Names the object of each finding, since a scene or a template holds many.
    void CheckTree(Object& root) {
        const std::string place = problems_.place;
        for (const Ref<Component> component : root.GetAllInTree<Component>(Include::Inactive)) {
            // Built from the saved `place` each time, so that the paths of several components do
            // not pile up.
            problems_.place = place + ", " + component->object().Path();
            component->Check(problems_);
        }
        problems_.place = place;
    }

    /// A piece of something larger may name objects outside itself; it is checked in whatever starts from it.
    void CheckTemplate(const std::string& path) {
        try {
            CheckTree(*library_.FindTemplate(path));
        } catch (const ContentError& error) {
            // The error is known only by its wording, so this text has to stay in step with the
            // message where it is thrown.
            if (std::string_view(error.what()).find("there is no object") == std::string_view::npos) throw;
            looseEnds_.emplace(path, error);
        }
    }

    void CheckScene(const std::string& name) {
        problems_.scene = name;
        // There is no `WakeScene` after this, so the objects are built and checked without their
        // `OnWake` being called.
        World::Current().BeginScene();
        library_.BuildScene(name, library_.SceneData(name));
        for (const Ref<Object> root : SceneRoots()) CheckTree(*root);
    }

    void CheckAsset(const ContentIndex::Key& key) {
        if (const AssetKind* kind = ContentLibrary::FindAssetKind(key.kind)) kind->Find(key.name);
        else problems_.Add("unknown kind of entry '" + key.kind + "'");
    }

    ContentLibrary& library_ = ContentLibrary::Current();
    Problems problems_;
    std::map<std::string, ContentError> looseEnds_;
    std::set<std::pair<std::string, std::string>> visited_;
};

} // namespace

void Problems::Add(std::string_view message) { lines.push_back(place + ": " + std::string(message)); }

ContentCheck::ContentCheck(const char* name, void (*check)(Problems&)) { Checks().emplace(name, check); }

std::vector<std::string> CheckContent(SceneLinks* links) {
    Problems problems = Checker().Run();
    if (links) *links = std::move(problems.links);
    return problems.lines;
}

} // namespace sixfold
