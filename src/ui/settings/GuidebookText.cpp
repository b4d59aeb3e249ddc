/*
 * Builds the title and text of a guidebook page from localised strings whose keys are put together
 * from the page number. The text joins a required first paragraph to an optional second one, and
 * only then swaps the connection limits in for their markers.
 */
#include "ui/settings/GuidebookText.h"

#include "data/GameParameters.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "ui/gameplay/TextFormat.h"

namespace drovenne::ui {
namespace {

// The key's text; "" when there is no such key, without a log: the pages'
// second paragraphs are optional.
std::string Optional(const std::string& keyName)
{
    return pebblekit::ParseLinglyKey(keyName) ? pebblekit::Lingly::GetLocal(keyName) : std::string();
}

std::string Bracketed(int value) { return "(" + std::to_string(value) + ")"; }

} // namespace

std::string GuidebookTitle(int page) { return pebblekit::Lingly::GetLocal("GB_TITLE_" + std::to_string(page)); }

std::string GuidebookDescription(int page)
{
    const std::string prefix = "GB_DESC_" + std::to_string(page);
    std::string text = Optional(prefix + "_0");
    if (text.empty()) {
        platform::Log::Error("Lingly guidebook desc string issue on panel number - " + std::to_string(page));
        return {};
    }
    if (const std::string second = Optional(prefix + "_1"); !second.empty()) {
        text += "\n\n" + second;
    }
    const GameParameters& limits = RuntimeData::GameParameters();
    // The swap runs on the joined text, so a marker works in either paragraph; a limit of 4 reads
    // as "(4)" on the page.
    text = WithValue(std::move(text), "{w}", Bracketed(limits.WarehouseMaxConnections()));
    text = WithValue(std::move(text), "{h}", Bracketed(limits.DcMaxConnections()));
    return WithValue(std::move(text), "{d}", Bracketed(limits.DestinationMaxConnections()));
}

} // namespace drovenne::ui
