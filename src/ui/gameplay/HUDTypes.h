/*
 * The three states a sliding HUD panel can be in.
 */
#pragma once

namespace drovenne {

enum class HUDPanelState { Open = 0, Close = 1, Hidden = 2 };

} // namespace drovenne
