// A game in progress saved on another machine: read, and when it is taken,
// resumed and played for a second, as the game resumes it.

#include "FuzzInput.h"
#include "data/DataError.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "map/MapSaveData.h"
#include "platform/core/JsonText.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool isLoaded = [] {
        drovenne::LoadGameRecords(fuzz::AssetDir());
        return true;
    }();
    (void)isLoaded;
    nlohmann::ordered_json game;
    try {
        const drovenne::MapSaveData saved =
            drovenne::MapSaveData::FromJson(platform::ParseJsonText(fuzz::Text(data, size)));
        if (!saved.HoldsGame()) {
            return 0;
        }
        game = saved.ToJson();
    } catch (const platform::JsonTextError&) {
        return 0;
    } catch (const drovenne::DataError&) {
        return 0;
    }
    std::ostringstream out;
    std::ostringstream refusals;
    drovenne::ScenarioRunner runner(out);
    runner.SetRefusalStream(refusals);
    try {
        runner.Execute({{"cmd", "start"}, {"resume", true}, {"game", game}}, 1);
        runner.Execute({{"cmd", "advance"}, {"seconds", 1}}, 2);
        runner.Execute({{"cmd", "dump"}}, 3);
    } catch (const drovenne::ScenarioError&) {
    }
    return 0;
}
