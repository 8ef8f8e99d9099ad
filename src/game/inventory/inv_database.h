#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "game/inventory/inv_base_item.h"

namespace sixfold {

using ItemTemplates = std::vector<Asset<InvBaseItem>>;

/// A set of item templates. A full id holds the database's number in its upper 16 bits and `id16` in the lower.
class InvDatabase final : public Component {
public:
    static void Describe(Schema<InvDatabase>& schema);

    /// The active databases of the scene.
    static const std::vector<Ref<InvDatabase>>& List();
    /// What shops and rewards draw from: the first database's templates, or none.
    static ItemTemplates Catalogue();
    static Ref<InvDatabase> GetDatabase(int dbID);
    static Asset<InvBaseItem> FindByID(int id32);
    static Asset<InvBaseItem> FindByName(std::string_view exact);
    /// The full id, or -1 for a template that no database holds.
    static int FindItemID(Asset<InvBaseItem> item);

    Asset<InvBaseItem> GetItem(int id16) const;

    int databaseID = 0;
    /// Left empty, it takes every `item` entry of the content when it wakes.
    ItemTemplates items;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace sixfold
