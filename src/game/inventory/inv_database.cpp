/*
 * Finds item templates by id, name or handle across the scene's active databases. The static
 * lookups go through `List`, which searches the scene again only after a database was enabled or
 * disabled. Where several databases match, the first in that list wins.
 */
#include "game/inventory/inv_database.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

const RegisterComponents<InvDatabase> registered;

// `id16` 5 in database 2 has the full id 2 * 65536 + 5 = 131077; shifting right gives back 2 and
// masking gives 5. `id16` must lie within 0 to 65535, or it would spill into the database number.
constexpr int kIdBits = 16;
constexpr int kIdMask = (1 << kIdBits) - 1;

// `List` hands out a reference to this vector, and its first call after a database is switched
// replaces the contents, so don't hold the reference across such a change.
std::vector<Ref<InvDatabase>> activeDatabases;
bool listIsStale = true;

} // namespace

void InvDatabase::Describe(Schema<InvDatabase>& schema) {
    schema.Field("databaseID", &InvDatabase::databaseID).Field("items", &InvDatabase::items);
}

// A list that was already filled is kept, so a database can hold just a part of the templates.
void InvDatabase::OnWake() {
    if (!items.empty()) return;
    for (const std::string& name : Assets<InvBaseItem>::Names()) items.push_back(Assets<InvBaseItem>::Find(name));
}

void InvDatabase::OnEnable() { listIsStale = true; }

void InvDatabase::OnDisable() { listIsStale = true; }

const std::vector<Ref<InvDatabase>>& InvDatabase::List() {
    if (std::exchange(listIsStale, false)) activeDatabases = FindAll<InvDatabase>();
    return activeDatabases;
}

ItemTemplates InvDatabase::Catalogue() { return List().empty() ? ItemTemplates() : List().front()->items; }

Ref<InvDatabase> InvDatabase::GetDatabase(int dbID) {
    for (const Ref<InvDatabase> database : List()) {
        if (database->databaseID == dbID) return database;
    }
    return nullptr;
}

Asset<InvBaseItem> InvDatabase::GetItem(int id16) const {
    for (const Asset<InvBaseItem> item : items) {
        if (item->id16 == id16) return item;
    }
    return nullptr;
}

Asset<InvBaseItem> InvDatabase::FindByID(int id32) {
    const Ref<InvDatabase> database = GetDatabase(id32 >> kIdBits);
    return database ? database->GetItem(id32 & kIdMask) : nullptr;
}

Asset<InvBaseItem> InvDatabase::FindByName(std::string_view exact) {
    for (const Ref<InvDatabase> database : List()) {
        for (const Asset<InvBaseItem> item : database->items) {
            if (item->name == exact) return item;
        }
    }
    return nullptr;
}

// Compares the template itself, not its `id16`, which another database may use too.
int InvDatabase::FindItemID(Asset<InvBaseItem> item) {
    for (const Ref<InvDatabase> database : List()) {
        if (Contains(database->items, item)) return (database->databaseID << kIdBits) | item->id16;
    }
    return -1;
}

} // namespace sixfold
