#include "ScenarioFixture.h"

#include <fstream>
#include <iterator>

namespace drovenne::testing {
namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recorded six-day game of Tokyo (an autoplayer's placements, then taps, a
// pinch and a drag through the map camera) with the dumps it printed when
// it was recorded: work taken off the frame must leave every game the same
// to the byte. A change to the rules means recording the dumps again with
//   drovenne-sim script tests/game/data/recorded-game.jsonl
TEST_F(ScenarioTest, ARecordedGamePrintsTheDumpsItWasRecordedWith)
{
    const std::string data = std::string(DROVENNE_TEST_ASSET_DIR) + "/../tests/game/data/";
    std::istringstream script(Read(data + "recorded-game.jsonl"));
    const std::string recorded = Read(data + "recorded-game-dumps.jsonl");
    ASSERT_FALSE(recorded.empty());
    runner->Run(script);
    EXPECT_TRUE(out.str() == recorded) << "the dumps differ from the recorded ones:\n" << out.str();
}

} // namespace
} // namespace drovenne::testing
