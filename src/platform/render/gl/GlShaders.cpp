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

// The interface, instanced: each instance is a rounded rectangle with a
// soft edge, stretched over its rectangle plus half that edge, or a line of
// text from an atlas page, texel for pixel.
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 rect;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec4 texels;
layout(location = 4) in vec3 shape;
uniform vec2 viewport;
uniform vec2 atlasSize;
out vec2 local;
out vec2 uv;
flat out vec4 quadRect;
flat out vec4 quadColour;
flat out vec3 quadShape;
void main()
{
    vec2 pixel;
    if (shape.z > 0.5) {
        pixel = rect.xy + corner * rect.zw;
        uv = (texels.xy + corner * texels.zw) / atlasSize;
        local = vec2(0.0);
    } else {
        vec2 grow = vec2(shape.y * 0.5 + 1.0);
        pixel = rect.xy - grow + corner * (rect.zw + 2.0 * grow);
        local = pixel - (rect.xy + rect.zw * 0.5);
        uv = vec2(0.0);
    }
    quadRect = rect;
    quadColour = colour;
    quadShape = shape;
    gl_Position = vec4(pixel.x / viewport.x * 2.0 - 1.0, 1.0 - pixel.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const UiFragment = R"(#version 330 core
precision highp float;
in vec2 local;
in vec2 uv;
flat in vec4 quadRect;
flat in vec4 quadColour;
flat in vec3 quadShape;
uniform sampler2D atlas;
out vec4 fragColour;
void main()
{
    if (quadShape.z > 0.5) {
        fragColour = vec4(quadColour.rgb, quadColour.a * texture(atlas, uv).r);
        return;
    }
    vec2 halfSize = quadRect.zw * 0.5;
    float radius = min(quadShape.x, min(halfSize.x, halfSize.y));
    vec2 q = abs(local) - halfSize + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float edge = max(quadShape.y, 1.0) * 0.5;
    float coverage = 1.0 - smoothstep(-edge, edge, distance);
    fragColour = vec4(quadColour.rgb, quadColour.a * coverage);
}
)";

} // namespace platform::shaders
