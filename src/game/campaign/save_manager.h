#pragma once

#include "engine/core/component.h"

namespace sixfold {

class UnitQN;

/// Begins a new game in a slot, or loads the one that is there.
class SaveManager final : public Component {
public:
    static void Describe(Schema<SaveManager>& schema);
    void Check(Problems& problems) const override;

    void SaveNewSlot(int slotNum) const;
    /// Goes on to `levelToLoad`; to the battle-continue screen when a battle is in progress; or to party creation when
    /// the slot has no heroes yet.
    void LoadDataFromSave(int slotNum) const;

    std::string levelToLoad;
    std::string partyCreationLevel;
    bool isLoadMenu = false;
    bool isQV = false;
    /// Hero templates by roster position. A class that is not at its position is found by its name.
    std::vector<Ref<UnitQN>> availableUnitList;
    Ref<Object> fadeOutScreen;

private:
    Ref<UnitQN> TemplateOf(const std::string& heroClass) const;
};

/// The battle-continue screen: back into the saved battle, or give it up and go to camp.
class ChooseSaveToLoad final : public Component {
public:
    static void Describe(Schema<ChooseSaveToLoad>& schema);
    void Check(Problems& problems) const override;

    void LoadAutoSave() const;
    void LoadToCamp() const;

    std::string campSiteLevel;
    Ref<Object> fadeOutScreen;
};

} // namespace sixfold
