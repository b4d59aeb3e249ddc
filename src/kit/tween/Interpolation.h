#pragma once

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace pebblekit {

// Clamped blends stop at their ends; unclamped ones follow the back curves
// past the target and back before the start.
enum class Blend { Unclamped, Clamped };

// Written as from·(1 − t) + to·t so that t = 1 lands exactly on the target.
template <Blend blend, typename Value> Value Interpolate(const Value& from, const Value& to, float t)
{
    if constexpr (blend == Blend::Clamped) {
        t = std::clamp(t, 0.0F, 1.0F);
    }
    return from * (1.0F - t) + to * t;
}

// Component-wise, then normalised so the result stays a pure rotation.
template <Blend blend> glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t)
{
    if constexpr (blend == Blend::Clamped) {
        t = std::clamp(t, 0.0F, 1.0F);
    }
    const glm::quat blended(from.w * (1.0F - t) + to.w * t, from.x * (1.0F - t) + to.x * t,
        from.y * (1.0F - t) + to.y * t, from.z * (1.0F - t) + to.z * t);
    const float length = glm::length(blended);
    // Opposite quaternions blend through zero there; the target is the rotation meant.
    return length > 1e-6F ? blended / length : to;
}

} // namespace pebblekit
