/*
 * Turns the inventory's state into what the player sees: the selected hero's stats, the box
 * describing an item, and the highlights on slots that accept it. Text is built as one string with
 * colour codes in square brackets, and prices come from the same CalculateValue that serves trade.
 * The hero display relies on BindHeroes having filled the units and name labels.
 */
#include <fmt/format.h>

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/hero_stat_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/party/hero_classes.h"

namespace sixfold {
namespace {

// Each part runs from 0 to 1 and becomes two hexadecimal digits: red 1, green 0.2 and blue 0 give
// [FF3300].
std::string ColorCode(Color color) {
    const auto byte = [](float part) { return RoundToInt(part * 255); };
    return fmt::format("[{:02X}{:02X}{:02X}]", byte(color.r), byte(color.g), byte(color.b));
}

// The line break leads, so a skipped stat leaves no blank line. A gain of 12 evasion with the
// Percent modifier reads "+12% Evasion" in green.
std::string StatLine(const InvStat& stat) {
    if (stat.amount == 0 || stat.GetFullStatName().empty()) return "";
    return fmt::format("\n{}{:+}{} {}[-]", ColorCode(stat.amount < 0 ? kRed : kGreen), stat.amount,
                       stat.modifier == InvStat::Modifier::Percent ? "%" : "", stat.GetFullStatName());
}

} // namespace

void InventoryManager::UpdateUnitDisplayStats(int unitNumb) {
    // Rejecting a bad position before storing it keeps the selection usable as an index, which
    // Stow relies on when saving.
    if (!IsPartyPosition(unitNumb)) return;
    selectedUnitPortraitNum = unitNumb;
    if (const Ref<UnitQN> unit = Wearer(unitNumb)) {
        statPanel->Show(unit);
    } else if (HasFallen(unitNumb)) {
        // The name comes from the page's label because a fallen hero may no longer have a unit.
        statPanel->ShowFallen(heroes[unitNumb]->nameLabel->text);
    } else {
        statPanel->ShowAbsent(heroes[unitNumb]->nameLabel->text);
    }
}

void InventoryManager::UpdateInfoBox(const ItemPtr& item) {
    const Asset<InvBaseItem> baseItem = item->BaseItem();
    if (!baseItem) return;

    std::string text =
        fmt::format("{}{}[-]\n[AFAFAF]{}", ColorCode(item->QualityColor()), item->Name(), baseItem->GetSlotFullName());
    for (const InvStat& stat : item->CalculateStats()) text += StatLine(stat);
    text += fmt::format("\n{}{}\n\n{}{} Gold", ColorCode(kWhite), baseItem->description, ColorCode(kGreen),
                        CalculateValue(item));

    infoBoxIcon->spriteName = baseItem->iconName;
    infoBoxIcon->color = baseItem->color;
    infoBoxDesc->text = text;
    infoBox->SetActive(true);
}

void InventoryManager::ClearInfoBox() { infoBox->SetActive(false); }

void InventoryManager::ShowEquipableSlot(const ItemPtr& equipItem) {
    HighlightSlots(equipItem->BaseItem() ? std::optional(equipItem->BaseItem()->slot) : std::nullopt);
}

void InventoryManager::HideSlotHighlights() { HighlightSlots(std::nullopt); }

void InventoryManager::HighlightSlots(std::optional<InvBaseItem::Slot> kind) {
    // Cleared once before the loop: a hero has several slots, and clearing per slot would let a
    // later misfit undo an earlier match.
    for (int hero = 0; hero < kPartySize; ++hero) UIWidgets::instance->ToggleUsableHighlight(hero, false);
    for (const Ref<UIEquipmentSlot> slot : equipSlots) {
        // An empty kind equals no slot's kind, so passing nullopt turns every highlight in the
        // list off.
        const bool fits = slot->slot == kind;
        if (slot->highlight) slot->highlight->SetActive(fits);
        if (fits) UIWidgets::instance->ToggleUsableHighlight(slot->owningUnitNum, true);
    }
}

} // namespace sixfold
