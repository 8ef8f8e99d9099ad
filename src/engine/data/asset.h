#pragma once

#include <cstddef>
#include <stdexcept>

namespace sixfold {

/// A named, read-only record of the content (a sound, a material, a figure), or none. Content sets it by name.
/// It lasts as long as the engine. `Assets<T>` (engine/data/schema.h) finds one from code.
template <class T> class Asset {
public:
    constexpr Asset() = default;
    constexpr Asset(std::nullptr_t) {}
    constexpr Asset(const T* record) : record_(record) {}

    const T* Get() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }
    const T* operator->() const {
        if (!record_) throw std::logic_error("an asset that is not set was used");
        return record_;
    }
    const T& operator*() const { return *operator->(); }
    bool operator==(const Asset&) const = default;

private:
    const T* record_ = nullptr;
};

} // namespace sixfold
