#pragma once

namespace drovenne {

enum class HUDPanelState { Open = 0, Close = 1, Hidden = 2 };
enum class StationAddButtonType { Hub = 0, CoinGenerator = 1 };

} // namespace drovenne
