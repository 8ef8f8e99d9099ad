/*
 * Converts between UTF-8 bytes and whole code points, keeping no state between calls.
 */
#include "engine/widgets/utf8.h"

#include <bit>

namespace sixfold {
namespace {

constexpr int kBitsPerFollower = 6;
constexpr unsigned kFollowerMask = 0x3F;
constexpr unsigned kFollowerMark = 0x80;

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    char32_t character = 0;
    // Followers that the character being built still needs. At 0 a stray follower is dropped; an
    // ASCII or lead byte abandons an unfinished character.
    int missing = 0;
    for (const unsigned char byte : text) {
        const int leadingOnes = std::countl_one(byte);
        if (leadingOnes == 0) {
            characters += byte;
            missing = 0;
        } else if (leadingOnes > 1) {
            character = byte & (0xFFU >> leadingOnes);
            missing = leadingOnes <= 4 ? leadingOnes - 1 : 0;
        } else if (missing > 0) {
            character = character << kBitsPerFollower | (byte & kFollowerMask);
            if (--missing == 0) {
                characters += character;
            }
        }
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const int followers = (character > 0x7F) + (character > 0x7FF) + (character > 0xFFFF);
        // For U+00E9, with one follower, 0xFF80 >> 1 ends in 0xC0 and 0xE9 >> 6 adds 3; the cast
        // keeps the low byte, 0xC3. The follower is then 0xA9.
        const unsigned lead = followers == 0 ? 0 : 0xFF80U >> followers;
        text += char(lead | character >> (followers * kBitsPerFollower));
        for (int i = followers - 1; i >= 0; --i) {
            text += char(kFollowerMark | (character >> (i * kBitsPerFollower) & kFollowerMask));
        }
    }
    return text;
}

} // namespace sixfold
