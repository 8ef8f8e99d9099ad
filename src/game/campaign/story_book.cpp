/*
 * Shows the page of a branching story table that fits the active slot's progress. When the scene
 * starts, the manager writes the slot's totals into their labels and starts a routine that hides
 * the ways on, waits, and looks up the page by the last completed level. The number of ways on
 * that page decides what appears: none brings up the end note, one or two bring up buttons whose
 * loaders are pointed at the next scenes. Progress is read from the slot's preferences and not
 * changed here.
 */
#include "game/campaign/story_book.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {
namespace {

constexpr float kPageTurnTime = 0.5F;

// Pairs each optional label with the suffix of its stored amount. The leading space is part of the
// key.
constexpr std::pair<Ref<Label> StoryBookManager::*, std::string_view> kAmounts[] = {
    {&StoryBookManager::goldLbl, " Gold Total"},
    {&StoryBookManager::intelligenceLbl, " Intelligence Total"},
    {&StoryBookManager::intimidationLbl, " Intimidation Total"},
    {&StoryBookManager::reputationLbl, " Reputation Total"},
};

const RegisterComponents<StoryBookManager> registered;
const RegisterAssets<StoryBook> registeredAssets;

} // namespace

void StoryBook::Way::Describe(Schema<Way>& schema) { schema.Field("label", &Way::label).Field("scene", &Way::scene); }

void StoryBook::Page::Describe(Schema<Page>& schema) {
    schema.Field("after", &Page::after)
        .Field("onlyIf", &Page::onlyIf)
        .Field("title", &Page::title)
        .Field("text", &Page::text)
        .Field("ways", &Page::ways);
}

// SetStoryText handles none, one or two ways. A page with three would show neither a button nor
// the end note, so it is refused on reading.
void StoryBook::Page::AfterRead(const DataNode& node) const {
    if (ways.size() > 2) node.Fail("a page offers at most two ways on");
}

void StoryBook::Describe(Schema<StoryBook>& schema) { schema.Field("pages", &StoryBook::pages); }

// The first match in table order wins, so a page with a condition must stand before an
// unconditional one for the same level. If page A needs a flag and page B after it does not, a
// slot without the flag passes over A and gets B. The pointer leads into the table's own vector
// and holds only while that is unchanged.
const StoryBook::Page* StoryBook::PageAfter(const std::string& level) const {
    const auto page = std::ranges::find_if(pages, [&level](const Page& candidate) {
        return Contains(candidate.after, level) &&
               (candidate.onlyIf.empty() || Prefs().GetFlag(SlotKey(" " + candidate.onlyIf)));
    });
    return page == pages.end() ? nullptr : &*page;
}

void StoryBookManager::WayButton::Describe(Schema<WayButton>& schema) {
    schema.Field("label", &WayButton::label).Field("loader", &WayButton::loader).Field("alpha", &WayButton::alpha);
}

void StoryBookManager::Describe(Schema<StoryBookManager>& schema) {
    schema.Field("book", &StoryBookManager::book)
        .Field("titleLbl", &StoryBookManager::titleLbl)
        .Field("textLbl", &StoryBookManager::textLbl)
        .Field("textAlpha", &StoryBookManager::textAlpha)
        .Field("buttons", &StoryBookManager::buttons)
        .Field("endNote", &StoryBookManager::endNote)
        .Field("goldLbl", &StoryBookManager::goldLbl)
        .Field("intelligenceLbl", &StoryBookManager::intelligenceLbl)
        .Field("intimidationLbl", &StoryBookManager::intimidationLbl)
        .Field("reputationLbl", &StoryBookManager::reputationLbl);
}

void StoryBookManager::Check(Problems& problems) const {
    for (const StoryBook::Page& page : book->pages) {
        for (const StoryBook::Way& way : page.ways) CheckSceneLink(problems, way.scene);
    }
}

void StoryBookManager::OnStart() {
    for (const auto& [label, suffix] : kAmounts) {
        if (this->*label) (this->*label)->text = std::to_string(Prefs().GetInt(SlotKey(suffix)));
    }
    StartRoutine(SetStoryText());
}

Routine StoryBookManager::SetStoryText() {
    if (textAlpha) textAlpha->PlayForward();
    // Hidden before the wait, so that no way on is offered until the page is known. If no page
    // fits, they stay hidden.
    for (const WayButton& button : buttons) {
        if (button.alpha) button.alpha->object().SetActive(false);
    }
    if (endNote) endNote->SetActive(false);
    co_await Seconds(kPageTurnTime);

    // Looked up after the wait, so that no pointer into the table is held across it.
    const StoryBook::Page* page = book->PageAfter(Prefs().GetString(SlotKey(" LastLevelCompleted")));
    if (textAlpha) textAlpha->PlayForward();
    if (!page) co_return;
    if (titleLbl) titleLbl->text = page->title;
    if (textLbl) textLbl->text = page->text;
    if (endNote) endNote->SetActive(page->ways.empty());
    if (page->ways.size() == 1) Offer(buttons[2], page->ways[0]);
    if (page->ways.size() == 2) {
        Offer(buttons[0], page->ways[0]);
        Offer(buttons[1], page->ways[1]);
    }
}

/// A button that lacks its loader or its object leads nowhere and is not shown.
void StoryBookManager::Offer(const WayButton& button, const StoryBook::Way& way) {
    if (!button.loader || !button.alpha) return;
    if (button.label) button.label->text = way.label;
    button.loader->levelName = way.scene;
    button.loader->adjustStoryStats = false;
    // Shown last, when its text and destination are already set.
    button.alpha->object().SetActive(true);
}

} // namespace sixfold
