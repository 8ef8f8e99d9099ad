#pragma once

#include "engine/core/component.h"

// What writes a party's classes and names into the active slot.
namespace sixfold {

class TextInput;
class UIWidgetsUnitSelection;

/// Saves what a team selection screen has chosen: the party, one replacement, or a mercenary.
class TeamSaver final : public Component {
public:
    static void Describe(Schema<TeamSaver>& schema);
    void Check(Problems& problems) const override;

    static void QuickTeamSelect();
    /// Does nothing while nobody is chosen. Only the choice of a mercenary leaves the scene by itself.
    void UpdateTeamSaveInfo();

    Ref<UIWidgetsUnitSelection> uiUnitSelection;
    bool isReselectHeroScreen = false;
    bool isMercSelector = false;

private:
    void SaveSelected(int selected, int position) const;
    void HireMercenary() const;
};

class ChangeHeroName final : public Component {
public:
    static void Describe(Schema<ChangeHeroName>& schema);

    void UpdateHeroName();

    int heroIndex = 0;
    Ref<TextInput> heroNameInput;
};

} // namespace sixfold
