#pragma once

#include "engine/core/component.h"

namespace sixfold {

class InventoryManager;
class Tween;

/// Gets the party ready when the briefing is closed: restores a saved battle, applies levels and equipment, and
/// brings in those who fight alongside. In a scene without the widget screens it does so when deployment ends.
class EquipmentManager final : public Component {
public:
    static void Describe(Schema<EquipmentManager>& schema);

    /// Acts once in a scene.
    void EquipInventoryItems();

    /// Looked up when left empty; a battle without an inventory has none.
    Ref<InventoryManager> iManager;
    /// A manager without this switches its object off.
    bool isRealEquipMgr = true;
    bool invenLoaded = false;
    /// Levels and equipment are applied and everyone is on the board.
    bool partyReady = false;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnBattleStart();
    Routine EquipItemsToPlayerUnits(bool resumed);
    void EquipParty() const;
};

/// On a button that closes a screen and, for the briefing, begins the fight.
class CloseScreenOnClick final : public Component {
public:
    static void Describe(Schema<CloseScreenOnClick>& schema);

    void OnClick();
    void disableObj();

    Ref<Object> objectToClose;
    bool battleStart = false;
    /// The controller's, when left empty.
    Ref<EquipmentManager> equipMgr;
    /// With `hasAlphaTween`, fades the screen out in place of switching it off.
    Ref<Tween> alphaTween;
    bool hasAlphaTween = false;
};

} // namespace sixfold
