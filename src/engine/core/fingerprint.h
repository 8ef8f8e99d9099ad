#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace sixfold {

/// Folds what a picture is made from into 64 bits, so that the next frame can tell whether anything differs. Only
/// types without padding may be added whole, or their unset bytes would make every frame look new.
class Fingerprint {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        AddBytes(&value, sizeof value);
    }
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void AddAll(std::span<const T> values) {
        AddBytes(values.data(), values.size_bytes());
    }
    void AddPointer(const void* pointer) { Add(reinterpret_cast<std::uintptr_t>(pointer)); }

    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t), bytes += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, sizeof word);
            Mix(word);
        }
        std::uint64_t tail = 0;
        // An empty list may have no storage at all.
        if (size > 0) std::memcpy(&tail, bytes, size);
        Mix(tail ^ (std::uint64_t(size) << 56U));
    }

    std::uint64_t Value() const { return value_; }

private:
    void Mix(std::uint64_t word) {
        constexpr std::uint64_t kPrime = 0x100000001B3ULL;
        value_ = (value_ ^ word) * kPrime;
        value_ ^= value_ >> 29U;
    }

    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

} // namespace sixfold
