#include "app/sim/SimCommands.h"

#include "game/Autoplayer.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>

namespace drovenne::sim {
namespace {

template <typename T> T ParseWhole(const std::string& option, const std::string& text)
{
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw UsageError(option + " needs a whole number, not '" + text + "'");
    }
    return value;
}

} // namespace

int AutoplayCommand(const std::vector<std::string>& args)
{
    std::optional<LevelId> level;
    AutoplayOptions options;
    std::string recordPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            throw UsageError(option + " needs a value");
        }
        const std::string& value = args[++i];
        if (option == "--level") {
            level = ParseLevel(value);
        } else if (option == "--seed") {
            options.seed = ParseWhole<std::uint64_t>(option, value);
        } else if (option == "--days") {
            options.days = ParseWhole<int>(option, value);
            if (options.days < 1 || options.days > 100000) {
                throw UsageError("--days runs from 1 to 100000");
            }
        } else if (option == "--record") {
            recordPath = value;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!level) {
        throw UsageError("autoplay needs --level");
    }
    options.level = *level;

    std::ofstream record;
    if (!recordPath.empty()) {
        record.open(recordPath);
        if (!record) {
            throw UsageError("cannot write the record to '" + recordPath + "'");
        }
    }
    LoadGameRecords(platform::AssetDir());
    ScenarioRunner runner(std::cout);
    if (record.is_open()) {
        runner.SetRecord(&record);
    }
    Autoplayer player(runner);
    player.Play(options);
    std::cout << player.Result().dump(2) << '\n';
    if (record.is_open()) {
        record.close();
        if (!record) {
            std::cerr << "drovenne-sim: could not finish writing the record to '" << recordPath << "'\n";
            return 1;
        }
    }
    return 0;
}

} // namespace drovenne::sim
