/*
 * Keeps typed values in a sorted map and notes in `changed_` each key that is set to something new
 * or deleted. A noted key with no value left stands for a deletion. Reads never alter the store,
 * even when they reject a value as damaged.
 */
#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <string>

namespace sixfold {
namespace {

// Null both for a missing key and for a value of another type: an int is not read as a float.
template <class T> const T* Find(const PrefStore::Values& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(values_, key);
    return value ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(values_, key);
    return value ? *value : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(values_, key);
    return value ? *value : std::string(fallback);
}

int PrefStore::GetCount(std::string_view key, int most, int fallback) const {
    const auto* value = Find<int>(values_, key);
    if (!value) return fallback;
    // Both ends count: with `most` 5, 0 and 5 pass, while -1 and 6 are reported.
    if (*value >= 0 && *value <= most) return *value;
    NoticeDamagedValue(key, std::to_string(*value));
    return fallback;
}

float PrefStore::GetSetting(std::string_view key, float lowest, float highest, float fallback) const {
    const auto* value = Find<float>(values_, key);
    if (!value) return fallback;
    if (*value >= lowest && *value <= highest) return *value; // Also false for NaN.
    NoticeDamagedValue(key, fmt::format("{}", *value));
    return fallback;
}

void PrefStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) values_.emplace(key, std::move(value));
    else if (found->second != value) found->second = std::move(value);
    else return;
    changed_.emplace(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    // Noted before erasing, because `key` may be a view of the very string that goes with the
    // entry.
    changed_.emplace(key);
    values_.erase(found);
}

void PrefStore::DeleteKeysStartingWith(std::string_view prefix) {
    // The map is sorted, so keys sharing a prefix stand together and the loop can stop at the
    // first other one.
    auto entry = values_.lower_bound(prefix);
    while (entry != values_.end() && entry->first.starts_with(prefix)) {
        changed_.insert(entry->first);
        entry = values_.erase(entry);
    }
}

PrefStore& Prefs() {
    static PrefStore store;
    return store;
}

PrefStore& FilePrefs() {
    static PrefStore store;
    return store;
}

} // namespace sixfold
