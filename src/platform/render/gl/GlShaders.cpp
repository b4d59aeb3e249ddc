#include "platform/render/gl/GlShaders.h"

namespace platform::shaders {

// Kept to GLSL ES 3.00's subset: explicit input locations, one output, no
// texture2D, precision stated.

const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main()
{
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// Mirrors ShadeFlat in Lighting.cpp.
const char* const MeshFragment = R"(#version 330 core
precision highp float;
in vec3 worldNormal;
uniform vec4 baseColour;
uniform vec3 nightEmission;
uniform vec3 towardsLight;
uniform vec3 lightColour;
uniform vec3 ambientColour;
uniform float nightAmount;
out vec4 fragColour;
void main()
{
    float diffuse = max(dot(normalize(worldNormal), towardsLight), 0.0);
    vec3 lit = baseColour.rgb * (ambientColour + lightColour * diffuse) + nightEmission * nightAmount;
    fragColour = vec4(clamp(lit, 0.0, 1.0), baseColour.a);
}
)";

// A unit square stretched over the rectangle plus half the soft edge.
const char* const QuadVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform float softness;
uniform vec2 viewport;
out vec2 local;
void main()
{
    vec2 grow = vec2(softness * 0.5 + 1.0);
    vec2 pixel = rect.xy - grow + corner * (rect.zw + 2.0 * grow);
    local = pixel - (rect.xy + rect.zw * 0.5);
    gl_Position = vec4(pixel.x / viewport.x * 2.0 - 1.0, 1.0 - pixel.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const QuadFragment = R"(#version 330 core
precision highp float;
in vec2 local;
uniform vec4 rect;
uniform vec4 colour;
uniform float cornerRadius;
uniform float softness;
out vec4 fragColour;
void main()
{
    vec2 halfSize = rect.zw * 0.5;
    float radius = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(local) - halfSize + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float edge = max(softness, 1.0) * 0.5;
    float coverage = 1.0 - smoothstep(-edge, edge, distance);
    fragColour = vec4(colour.rgb, colour.a * coverage);
}
)";

const char* const TextVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform vec2 viewport;
out vec2 uv;
void main()
{
    uv = corner;
    vec2 pixel = rect.xy + corner * rect.zw;
    gl_Position = vec4(pixel.x / viewport.x * 2.0 - 1.0, 1.0 - pixel.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const TextFragment = R"(#version 330 core
precision highp float;
in vec2 uv;
uniform sampler2D coverage;
uniform vec4 colour;
out vec4 fragColour;
void main()
{
    fragColour = vec4(colour.rgb, colour.a * texture(coverage, uv).r);
}
)";

} // namespace platform::shaders
