#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace sixfold {

class UnitQN;

// The slot keys of a mercenary's contract.
inline constexpr std::string_view kMercEmployedKey = " Has Merc in Employ";
inline constexpr std::string_view kMercBattlesLeftKey = " Merc Contract Duration";
inline constexpr std::string_view kMercIDKey = " Merc ID in Employ";

/// Brings the mercenary hired at the tavern into a new battle.
class MercManager final : public Component {
public:
    static void Describe(Schema<MercManager>& schema);

    /// Counts one battle off the contract, but only if there was room beside the party.
    void DeployMerc();
    static void UpdateVisibility();

    /// The templates by saved mercenary id.
    std::vector<Ref<UnitQN>> mercsList;
};

} // namespace sixfold
