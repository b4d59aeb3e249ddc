#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD, so a bad
// string is still drawn rather than cut short.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

// The code point that starts at byte `at`, which moves past it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at);

} // namespace platform
