#pragma once

#include <algorithm>
#include <iterator>

// The list operations that rules use all the time, with `int` positions.
namespace sixfold {

template <class List> int Count(const List& list) { return static_cast<int>(std::size(list)); }

template <class List> bool HasIndex(const List& list, int index) { return index >= 0 && index < Count(list); }

/// The position of the first entry equal to `value`, or -1.
template <class List, class Value> int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

template <class List, class Value> bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// Removes the first entry equal to `value` and tells whether there was one.
template <class List, class Value> bool RemoveFirst(List& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace sixfold
