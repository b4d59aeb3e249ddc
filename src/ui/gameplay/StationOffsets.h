#pragma once

namespace drovenne {
class Station;
}

namespace drovenne::ui {

// Vertical offsets over stations are authored for a 1.77 aspect; this keeps
// their distance from the station on screens of other shapes.
inline float ScreenOffsetFactor(float aspect) { return aspect > 0.0F ? 1.77F / aspect : 1.0F; }

// Height above a station, in canvas units, of what floats over it: a
// destination's kind offset, 150 for a hub, 225 for the warehouse, a coin
// generator's own offset.
float StationUIOffset(const Station& station);

} // namespace drovenne::ui
