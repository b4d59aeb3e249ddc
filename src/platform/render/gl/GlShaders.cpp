#include "platform/render/gl/GlShaders.h"

namespace platform::shaders {

// Kept to GLSL ES 3.00's subset: explicit input locations, one output, no
// texture2D, precision stated.

// Instanced: the transform and colours come per instance, tinting the
// mesh's own colours per vertex (white and no glow unless it has them). The normal turns
// by the transform's cofactor matrix, which is its inverse transpose scaled
// by the determinant, so scaled and mirrored objects stay lit right.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 instanceColour;
layout(location = 7) in vec3 instanceEmission;
layout(location = 8) in vec4 vertexColour;
layout(location = 9) in vec3 vertexEmission;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 baseColour;
out vec3 nightEmission;
void main()
{
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    worldNormal = sign(dot(m[0], cofactor[0])) * (cofactor * normal);
    baseColour = instanceColour * vertexColour;
    nightEmission = instanceEmission + vertexEmission;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// Mirrors ShadeFlat in Lighting.cpp.
const char* const MeshFragment = R"(#version 330 core
precision highp float;
in vec3 worldNormal;
in vec4 baseColour;
in vec3 nightEmission;
uniform vec3 towardsLight;
uniform vec3 lightColour;
uniform vec3 ambientColour;
uniform float nightAmount;
out vec4 fragColour;
void main()
{
    float diffuse = max(dot(normalize(worldNormal), towardsLight), 0.0);
    vec3 shaded = clamp(baseColour.rgb * (ambientColour + lightColour * diffuse), 0.0, 1.0);
    vec3 glow = clamp(nightEmission * nightAmount, 0.0, 1.0);
    fragColour = vec4(shaded + (vec3(1.0) - shaded) * glow, baseColour.a);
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
