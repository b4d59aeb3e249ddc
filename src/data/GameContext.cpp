/*
 * Seeds one game's random streams, installs its record and passes high-score calls on to the level
 * records. A record must be installed with SetGameplayData before anything reads it, and both
 * overloads tie it to the context's own events.
 */
#include "data/GameContext.h"

#include "data/ILevelRecords.h"
#include "data/RuntimeData.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace drovenne {
namespace {

// Fixed offsets keep the presentation streams apart from the game's for
// every seed.
constexpr std::uint64_t kEffectsStream = 0x45464658ull;
constexpr std::uint64_t kSoundStream = 0x534F554Eull;

// The level of a leaderboard key, logging an unknown key.
std::optional<LevelId> LevelForScoreKey(const std::string& leaderboardId)
{
    // The lookup throws for an unknown key; here that becomes an empty result, so the score calls
    // below carry on without an exception.
    try {
        return RuntimeData::GetLevelIdFromLeaderboardId(leaderboardId);
    } catch (const std::out_of_range& error) {
        platform::Log::Error(std::string("Runtime data - level id not present for leaderboardid - ") + error.what());
        return std::nullopt;
    }
}

} // namespace

GameContext::GameContext(std::uint64_t seed)
    : gameRandom(seed), effectsRandom(seed ^ kEffectsStream), soundRandom(seed ^ kSoundStream)
{
}

GameplayData& GameContext::CurrentGameplayData()
{
    if (!currentGameplayData) {
        throw std::logic_error("GameContext - no game has been started");
    }
    return *currentGameplayData;
}

const GameplayData& GameContext::CurrentGameplayData() const
{
    // Reuses the check above. That overload changes nothing, so dropping const here alters no
    // state.
    return const_cast<GameContext&>(*this).CurrentGameplayData();
}

void GameContext::SetGameplayData(const LevelConfig& level)
{
    // Replaces any earlier record. The events are attached afterwards, because the new object is
    // built from the level alone.
    currentGameplayData.emplace(level);
    currentGameplayData->AttachEvents(&events);
}

void GameContext::SetGameplayData(GameplayData data)
{
    currentGameplayData = std::move(data);
    currentGameplayData->AttachEvents(&events);
}

void GameContext::AddToStarsEarned(int n)
{
    if (n <= 0) {
        return;
    }
    starsEarned += n;
    StarsEarnedChangeEvent.Raise();
}

int GameContext::GetPlayerScoreFromLeaderboardId(const std::string& leaderboardId) const
{
    const auto level = LevelForScoreKey(leaderboardId);
    if (!level || levelRecords == nullptr) {
        return -1;
    }
    // -1 stands for no score, which keeps it apart from a stored 0.
    return levelRecords->GetHighScore(*level).value_or(-1);
}

void GameContext::SetPlayerScoreValue(const std::string& leaderboardId, int newValue)
{
    const auto level = LevelForScoreKey(leaderboardId);
    // An unknown key, absent level records or a false from SetHighScore leaves the progress
    // unsaved.
    if (level && levelRecords != nullptr && levelRecords->SetHighScore(*level, newValue)) {
        levelRecords->SaveProgress();
    }
}

int GameContext::GetDestinationPrice(DestinationPackageType type) const
{
    // The number of destinations of the kind in the current record sets the price of the next one;
    // before the first game this throws std::logic_error.
    return RuntimeData::GetDestinationPrice(type, CurrentGameplayData().GetNumberOfDestinations(type));
}

} // namespace drovenne
