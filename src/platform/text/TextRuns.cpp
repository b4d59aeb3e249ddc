#include "platform/text/TextRuns.h"

namespace platform {

std::vector<TextRun> SplitIntoRuns(std::string_view utf8)
{
    if (utf8.empty()) {
        return {};
    }
    return {TextRun{utf8}};
}

} // namespace platform
