/*
 * Holds the GLSL bodies as plain strings, without version lines. The surface pair is not complete
 * by itself: it tests SHADOWS and FOG_MODE, which SurfaceStage defines in front of it, so each
 * variant carries only its own branches. The shadow, post and overlay pairs have no such switches
 * and can be compiled as they stand.
 */
#include "engine/render/Shaders.h"

#include <string>

namespace eng::shaders {

// Takes a vertex to world space first, because fog distance and the shadow lookup both start from
// the world position. uTextureST scales by xy and then shifts by zw: with (2, 2, 0.5, 0) a u of
// 0.25 becomes 1.0. The shadow position is scaled by 0.5 and shifted by 0.5 in all three axes,
// turning the clip range -1 to 1 into the 0 to 1 that the map's coordinates and depth use.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTextureST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
#if SHADOWS > 0
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform vec3 uToSun;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
    vWorld = world.xyz;
#if SHADOWS > 0
    // The sun's projection is orthographic, so its map coordinates interpolate exactly. They are
    // pushed off the surface on the side that faces the sun, against self-shadowing.
    vec3 n = normalize(vNormal);
    n = dot(n, uToSun) < 0.0 ? -n : n;
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Multiplies texture, tint and vertex colour, then applies light, self-lit texels and fog in that
// order, so fog also covers lamps. Back faces flip their normal to be lit from their own side.
// Shadows fade over the outer fifth of the map: at coordinate 0.95 the edge value is 0.9 and half
// the shadow is left. Linear fog from 0 to 300 keeps 0.75 of the surface colour at distance 75;
// the 1e-4 floor prevents a division by zero when start and end are equal.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform float uVertexColors;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uFog;  // 0 for a material that ignores the scene's fog
uniform float uSelfLit;  // how brightly the self-lit texels of an opaque surface shine
uniform vec3 uFogParams;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
#if SHADOWS > 0
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
// 1 in sunlight, less in the shadow of something between the surface and the sun. No branches:
// a software rasteriser runs both sides of one for every pixel.
float SunVisibility() {
#if SHADOWS == 1
    float lit = texture(uShadowMap, vShadow);
#else
    vec3 d = vec3(uShadowTexel * 0.75, 0.0);
    float lit = 0.25 * (texture(uShadowMap, vShadow + d * vec3(-1.0, -1.0, 0.0)) +
                        texture(uShadowMap, vShadow + d * vec3(1.0, -1.0, 0.0)) +
                        texture(uShadowMap, vShadow + d * vec3(-1.0, 1.0, 0.0)) + texture(uShadowMap, vShadow + d));
#endif
    // Toward the edges of the map shadows thin out rather than stop at a line.
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    float fade = max(smoothstep(0.8, 1.0, max(edge.x, edge.y)), float(vShadow.z >= 1.0));
    return mix(mix(1.0, lit, uShadowStrength), 1.0, fade);
}
#endif
void main() {
    vec4 t = texture(uTexture, vUV);
    vec4 c = t * uColor;
    c *= mix(vec4(1.0), vColor, uVertexColors);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, uToSun), 0.0);
#if SHADOWS > 0
    facing *= SunVisibility();
#endif
    vec3 light = uAmbient + uSunColor * facing;
    c.rgb = mix(c.rgb, c.rgb * light, uLit);
    // Texels with alpha below 1 on an opaque surface are lamps (lit windows): at night they show
    // the picture's own colour, whatever the light and the tint.
    c.rgb = max(c.rgb, t.rgb * (uSelfLit * (1.0 - t.a)));
#if FOG_MODE > 0
    // Per fragment: large faces (ground, merged scenery) would bend an interpolated distance.
    float distance = length(vWorld - uEye);
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = clamp(exp(-uFogParams.z * distance), 0.0, 1.0);
#else
    float f = clamp(exp(-pow(uFogParams.z * distance, 2.0)), 0.0, 1.0);
#endif
    c.rgb = mix(uFogColor, c.rgb, mix(1.0, f, uFog));
#endif
    fragColor = c;
}
)";

// The result still needs the version line in front, which ShaderProgram adds. Both stages of a
// program should get the same shadows value: a fragment stage that reads vShadow cannot link with
// a vertex stage that does not write it.
std::string SurfaceStage(const char* stage, int shadows, int fogMode) {
    return "#define SHADOWS " + std::to_string(shadows) + "\n#define FOG_MODE " + std::to_string(fogMode) + "\n" + stage;
}

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// No colour is written; the depth comes from the rasteriser.
const char* const kShadowFragment = R"(
void main() {}
)";

// Makes one triangle from the vertex number alone, without vertex buffers. Numbers 0, 1 and 2 give
// p (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3), which cover the whole screen
// with vUV running 0 to 1 across it. The draw must use three vertices starting at 0.
const char* const kPostVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Samples eight directions 45 degrees apart, at 3 and at 7 texels. The far ring counts half, so
// the weights add up to 8 + 4 = 12, the divisor of the glow. Only the part of a colour above
// uThreshold glows. Contrast pivots on 0.5, and the vignette takes nothing at the centre and the
// full uVignette in a corner, where dot(q, q) is 0.5.
const char* const kPostFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uBloom;
uniform float uSaturation;
uniform float uContrast;
uniform float uVignette;
layout(location = 0) out vec4 fragColor;
vec3 bright(vec2 uv) {
    vec3 c = texture(uScene, uv).rgb;
    return max(c - vec3(uThreshold), vec3(0.0));
}
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        vec2 d = vec2(cos(a), sin(a)) * uTexel;
        glow += bright(vUV + d * 3.0) + bright(vUV + d * 7.0) * 0.5;
    }
    c += glow * (uBloom / 12.0);
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    vec2 q = vUV - 0.5;
    c *= 1.0 - uVignette * dot(q, q) * 2.0;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Pixel (0, 0) lands on the lower left corner and y grows upward; on a window 800 wide, x = 400
// becomes 0, the middle.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A quad of plain colour needs a white texture bound, since the two are multiplied.
const char* const kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

}  // namespace eng::shaders
