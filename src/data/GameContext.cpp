#include "data/GameContext.h"

namespace drovenne {

namespace {
// Fixed offsets keep the presentation streams apart from the game's for
// every seed.
constexpr std::uint64_t kEffectsStream = 0x45464658ull;
constexpr std::uint64_t kSoundStream = 0x534F554Eull;
} // namespace

GameContext::GameContext(std::uint64_t seed)
    : gameRandom(seed), effectsRandom(seed ^ kEffectsStream), soundRandom(seed ^ kSoundStream)
{
}

} // namespace drovenne
