#pragma once

#include <string>
#include <string_view>

namespace pebblekit {

// Shifts every UTF-16 code unit of the UTF-8 text by `shift`, modulo 65536,
// and gives the result back as UTF-8; the length in code units is kept. A
// shift of 0 or one outside [-65535, 65535] returns the text unchanged.
// Shifted code units may land on lone surrogates; they are written in the
// three-byte form, so unshifting gives back exactly the text shifted.
std::string CaesarCipher(std::string_view text, int shift);

} // namespace pebblekit
