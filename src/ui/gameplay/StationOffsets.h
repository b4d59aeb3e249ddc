#pragma once

namespace drovenne {
class Station;
}

namespace drovenne::ui {

// Height above a station, in canvas units as authored for a 1920 x 1080
// canvas (see Canvas::MapOffsetFactor), of what floats over it: a
// destination's kind offset, 150 for a hub, 225 for the warehouse, a coin
// generator's own offset.
float StationUIOffset(const Station& station);

} // namespace drovenne::ui
