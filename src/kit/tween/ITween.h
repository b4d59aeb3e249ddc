#pragma once

namespace pebblekit {

class ITween {
public:
    virtual ~ITween() = default;
    // Applies eased progress t (0 at the start, 1 at the end) to the target.
    virtual void UpdateTween(float t) = 0;
};

} // namespace pebblekit
