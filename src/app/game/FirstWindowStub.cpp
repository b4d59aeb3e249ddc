/*
 * Copies the level's ground and warehouse into a view once, then hands out copies of it whose
 * status line is worked out from the engine clock, so View keeps no state between calls.
 */
#include "app/game/FirstWindowStub.h"

#include "platform/core/Time.h"

#include <cmath>

namespace drovenne {

FirstWindowStub::FirstWindowStub(const LevelConfig& level, const MapData& map)
{
    level_.warehousePos = {level.WarehousePos().x, level.WarehousePos().y};
    level_.warehouseSize = map.WarehouseSize();
    level_.groundColour = level.BgMat();
}

FirstWindowView FirstWindowStub::View() const
{
    const double now = platform::Time::Now();
    const long day = static_cast<long>(std::floor(now / SecondsPerDay)) + 1;
    // At 61 s this gives 150 + 5 * 30 = 300 coins, on day 3.
    const long coins = 150 + 5 * static_cast<long>(std::floor(now / 2.0));
    FirstWindowView view = level_;
    view.statusLine = "Day " + std::to_string(day) + "  \u00B7  " + std::to_string(coins) + " coins";
    return view;
}

} // namespace drovenne
