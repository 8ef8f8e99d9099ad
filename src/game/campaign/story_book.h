#pragma once

#include "engine/core/component.h"
#include "engine/data/asset.h"

#include <array>

namespace sixfold {

class DataNode;
class Label;
class LoadSpecifiedLevel;
class Tween;

/// The second campaign's story table: what the book says after each level, and where it leads.
struct StoryBook {
    struct Way {
        static void Describe(Schema<Way>& schema);
        std::string label = "Continue";
        std::string scene;
    };
    struct Page {
        static void Describe(Schema<Page>& schema);
        void AfterRead(const DataNode& node) const;
        /// The levels after which this page shows; "" for a new game.
        std::vector<std::string> after;
        /// A flag of the slot, such as "sidedWithElves", without which the page is passed over.
        std::string onlyIf;
        std::string title;
        std::string text;
        /// None at an ending, one, or a choice of two.
        std::vector<Way> ways;
    };

    static constexpr std::string_view kKind = "book";
    static void Describe(Schema<StoryBook>& schema);

    /// The first page that fits the active slot, or null.
    const Page* PageAfter(const std::string& level) const;

    std::vector<Page> pages;
};

/// Shows the page that follows the slot's last completed level.
class StoryBookManager final : public Component {
public:
    struct WayButton {
        static void Describe(Schema<WayButton>& schema);
        Ref<Label> label;
        Ref<LoadSpecifiedLevel> loader;
        /// On the button's own object.
        Ref<Tween> alpha;
    };

    static void Describe(Schema<StoryBookManager>& schema);
    void Check(Problems& problems) const override;

    Asset<StoryBook> book;
    Ref<Label> titleLbl, textLbl;
    Ref<Tween> textAlpha;
    /// The two of a choice, then the single way on.
    std::array<WayButton, 3> buttons;
    /// Stands where the buttons would on a page that leads nowhere, the last of a tale.
    Ref<Object> endNote;
    Ref<Label> goldLbl, intelligenceLbl, intimidationLbl, reputationLbl;

private:
    void OnStart() override;
    Routine SetStoryText();
    static void Offer(const WayButton& button, const StoryBook::Way& way);
};

} // namespace sixfold
