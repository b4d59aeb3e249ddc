// A script or recording, line by line, as drovenne-sim plays it: a bad line
// may only stop it with ScenarioError. Lines that only ask for long play
// (advancing more than a few seconds) are passed over, so that every input
// runs in a moment; they are the commands scripts legitimately run long on.

#include "FuzzInput.h"
#include "data/DataError.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/JsonText.h"

#include <sstream>

namespace {

constexpr int MaxLines = 40;
constexpr double MaxAdvanceSeconds = 5.0;

bool IsLongPlay(const std::string& line)
{
    try {
        const nlohmann::ordered_json command = platform::ParseOrderedJsonText(line);
        if (!command.is_object() || command.value("cmd", nlohmann::ordered_json()) != "advance") {
            return false;
        }
        const auto seconds = command.find("seconds");
        const auto frames = command.find("frames");
        return (seconds != command.end() && seconds->is_number() && seconds->get<double>() > MaxAdvanceSeconds) ||
            (frames != command.end() && frames->is_number() && frames->get<double>() > MaxAdvanceSeconds * 60.0);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool isLoaded = [] {
        drovenne::LoadGameRecords(fuzz::AssetDir());
        return true;
    }();
    (void)isLoaded;
    std::ostringstream out;
    std::ostringstream refusals;
    drovenne::ScenarioRunner runner(out);
    runner.SetRefusalStream(refusals);
    std::istringstream script(fuzz::Text(data, size));
    std::string line;
    for (int number = 1; number <= MaxLines && std::getline(script, line); ++number) {
        if (IsLongPlay(line)) {
            continue;
        }
        try {
            runner.ExecuteLine(line, number);
        } catch (const drovenne::ScenarioError&) {
            break;
        }
    }
    return 0;
}
