#include "engine/render/Shaders.h"

namespace eng::shaders {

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
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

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
uniform int uShadows;  // 0 none, 1 hard, 2 soft
uniform mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowOffset;
uniform vec2 uShadowTexel;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
// 1 in sunlight, less in the shadow of something between the surface and the sun.
float SunVisibility(vec3 n) {
    vec4 p = uShadowMatrix * vec4(vWorld + n * uShadowOffset, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float lit;
    if (uShadows == 1) {
        lit = texture(uShadowMap, s);
    } else {
        vec3 d = vec3(uShadowTexel * 0.75, 0.0);
        lit = 0.25 * (texture(uShadowMap, s + d * vec3(-1.0, -1.0, 0.0)) + texture(uShadowMap, s + d * vec3(1.0, -1.0, 0.0)) +
                      texture(uShadowMap, s + d * vec3(-1.0, 1.0, 0.0)) + texture(uShadowMap, s + d));
    }
    return mix(1.0, lit, uShadowStrength);
}
void main() {
    vec4 c = texture(uTexture, vUV) * uColor;
    c *= mix(vec4(1.0), vColor, uVertexColors);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, uToSun), 0.0);
    if (facing > 0.0 && uShadows != 0 && uLit > 0.0) facing *= SunVisibility(n);
    vec3 light = uAmbient + uSunColor * facing;
    c.rgb = mix(c.rgb, c.rgb * light, uLit);
    // Per fragment: large faces (ground, merged scenery) would bend an interpolated distance.
    float distance = length(vWorld - uEye);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = clamp(exp(-uFogParams.z * distance), 0.0, 1.0);
    else if (uFogMode == 3) f = clamp(exp(-pow(uFogParams.z * distance, 2.0)), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
    fragColor = c;
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kPostVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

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
