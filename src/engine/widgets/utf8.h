#pragma once

#include <string>
#include <string_view>

namespace sixfold {

/// Bytes that belong to no character are dropped.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

} // namespace sixfold
