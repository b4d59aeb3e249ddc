// A text table: refused with a logged line, the table before kept in use.

#include "FuzzInput.h"
#include "kit/text/Lingly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (pebblekit::Lingly::LoadTable(fuzz::WriteInput(data, size, "table.json"))) {
        pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::PLAY);
        pebblekit::Lingly::GetCurrentlySelectedLanguage();
    }
    return 0;
}
