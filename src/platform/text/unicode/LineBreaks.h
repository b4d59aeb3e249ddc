#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// Byte offsets inside a stretch of text without spaces where a line may
// break as its script allows: around Chinese and Japanese characters (never
// before closing punctuation, small kana or the long-vowel mark, nor after
// an opening bracket), and between Thai words, found with libthai's
// dictionary. Ascending, each strictly inside the text; none for scripts
// that break at spaces.
std::vector<std::size_t> LineBreaksInWord(std::string_view utf8);

} // namespace platform
