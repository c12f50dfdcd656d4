/*
 * Holds the GLSL of the renderer's programs as pieces that are joined before compiling. A mesh
 * program's vertex stage is kLightTerms and kMeshVertex, and its fragment stage is kLightTerms,
 * kLighting and one surface shader, whose main calls the shared functions. The shadow, text and
 * screen stages are complete by themselves. Defines placed in front (NO_SHADOWS, VERTEX_LIGHTING,
 * UNTEXTURED, SQUARE) remove work at compile time. Attribute locations here must agree with the
 * vertex arrays set up in C++, and no piece has a version line, since that has to come before the
 * defines.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace wx::GlShaderSources {

const char* const kLightTerms = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;

// Soft arcade lighting: wrapped Lambert, hemisphere ambient, a little rim and sheen. What lights
// a point of normal n seen along v, apart from its colour: the light that multiplies the colour,
// the rim, and the highlight (before the light's colour).
struct LightTerms {
    vec3 light;
    float rim;
    float spec;
};

// VERTEX_LIGHTING (the look a software rasteriser draws, without shadows) takes the ambient and
// diffuse light from the vertices, and raises the view's terms to their powers by multiplying:
// it pays for every pixel's lighting in full. The view's terms stay per pixel, as they change
// across a large face.
float Cube(float x) {
#ifdef VERTEX_LIGHTING
    return x * x * x;
#else
    return pow(x, 3.0);
#endif
}

float Pow40(float x) {
#ifdef VERTEX_LIGHTING
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
    return x16 * x16 * x8;
#else
    return pow(x, 40.0);
#endif
}

LightTerms LightAt(vec3 n, vec3 v, float sheen, float shadow) {
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    float wrap = 0.4;
    float diffuse = clamp((ndl + wrap) / (1.0 + wrap), 0.0, 1.0);
    diffuse *= mix(1.0 - uShadowStrength, 1.0, shadow);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = Cube(1.0 - clamp(dot(n, v), 0.0, 1.0)) * 0.22;
    vec3 h = normalize(l + v);
    float spec = Pow40(clamp(dot(n, h), 0.0, 1.0)) * sheen * shadow;
    return LightTerms(ambient + uLightColor * diffuse, rim, spec);
}
)";

// aModel fills locations 4 to 7, one a column, which is why aTint is at 8. Normals go through the
// inverse transpose to stay perpendicular under uneven scaling: stretching x by 2 halves the
// normal's x before it is normalised. The local position and normal are passed on untransformed,
// so a pattern based on them moves with the mesh. Only `.light` is kept from LightAt, so the sheen
// of 1.0 passed there has no effect. Under NO_SHADOWS vShadowPos is left unwritten, and no
// fragment code of that variant may read it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocalPos;
out vec3 vLocalNormal;
out vec4 vShadowPos;
#ifdef VERTEX_LIGHTING
out vec3 vLight;  // ambient and diffuse
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vUv = aUv;
    vColor = aColor * aTint;
    vLocalPos = aPosition;
    vLocalNormal = aNormal;
#ifndef NO_SHADOWS
    vShadowPos = uShadowMatrix * world;
#endif
#ifdef VERTEX_LIGHTING
    vLight = LightAt(vNormal, normalize(uCameraPos - vWorldPos), 1.0, 1.0).light;
#endif
    gl_Position = uViewProj * world;
}
)";

// Must follow kLightTerms, whose uniforms and LightAt it uses. ShadowFactor treats points outside
// the map as lit and averages nine comparisons taken 1.5 texels apart, so six passes give 0.67.
// Its bias grows from 0.0015 facing the light to 0.0055 edge-on, which keeps a surface from
// shadowing itself. Shade under VERTEX_LIGHTING swaps in the interpolated light but keeps rim and
// highlight per pixel. Fog from 10 to 50 is half strength at distance 30, then scaled by the fog
// colour's alpha; the 0.0001 avoids dividing by zero when start and end are equal.
const char* const kLighting = R"(
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // start, end, enabled
uniform sampler2D uShadowMap;
uniform float uShadowEnabled;

in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vShadowPos;
#ifdef VERTEX_LIGHTING
in vec3 vLight;
#endif

// NO_SHADOWS builds the variant drawn while there is no shadow map: the same picture, without the
// cost a software rasteriser pays for the unused lookup even when the branch skips it.
float ShadowFactor(vec3 n) {
#ifdef NO_SHADOWS
    return 1.0;
#else
    if (uShadowEnabled < 0.5) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0);
    float bias = 0.0015 + 0.004 * slope;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float d = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * texel * 1.5).r;
            lit += (p.z - bias <= d) ? 1.0 : 0.0;
        }
    }
    return lit / 9.0;
#endif
}

vec3 Shade(vec3 albedo, vec3 n, float sheen) {
#ifdef VERTEX_LIGHTING
    LightTerms t = LightAt(n, normalize(uCameraPos - vWorldPos), sheen, 1.0);
    t.light = vLight;
#else
    LightTerms t = LightAt(n, normalize(uCameraPos - vWorldPos), sheen, ShadowFactor(n));
#endif
    return albedo * t.light + t.rim * mix(vec3(1.0), albedo, 0.5) + uLightColor * t.spec;
}

vec3 ApplyFog(vec3 color) {
    if (uFogParams.z < 0.5) return color;
    float d = length(uCameraPos - vWorldPos);
    float f = clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    return mix(color, uFogColor.rgb, f * uFogColor.a);
}
)";

// The interpolated normal is shorter than 1 between vertices, so it is normalised again, and it is
// flipped on back faces so that both sides of a thin surface are lit. Emission is added after
// shading, with its alpha as strength, but before fog, so glowing surfaces fade with distance too.
// Alphas multiply: a base of 0.5 under a uAlpha of 0.5 gives 0.25. vNormal and vWorldPos are
// already declared in kLighting, so only the inputs it lacks are declared here.
const char* const kStandardFragment = R"(
uniform vec4 uMainColor;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform float uAlpha;
uniform float uSheen;
uniform vec4 uEmission;

in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = uMainColor * vColor;
    if (uHasMainTex > 0.5) base *= texture(uMainTex, vUv);
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 color = Shade(base.rgb, n, uSheen) + uEmission.rgb * uEmission.a;
    fragColor = vec4(ApplyFog(color), base.a * uAlpha);
}
)";

// Takes colour, texture and alpha as the lit shader does, but skips Shade, so light, shadow and
// normals have no influence. Fog still applies, which is why this piece also needs kLighting in
// front of it.
const char* const kUnlitFragment = R"(
uniform vec4 uMainColor;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform float uAlpha;

in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = uMainColor * vColor;
    if (uHasMainTex > 0.5) base *= texture(uMainTex, vUv);
    fragColor = vec4(ApplyFog(base.rgb), base.a * uAlpha);
}
)";

// A pool of liquid wax: "DarkColor", "MainColor" and "WaveColor" washed over the surface in moving
// waves; "WaveTime" (seconds) drives them.
const char* const kPoolFragment = R"(
uniform vec4 uDarkColor;
uniform vec4 uPoolColor;
uniform vec4 uWaveColor;
uniform float uWaveTime;
uniform float uAlpha;

in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    vec2 p = vWorldPos.xz;
    float t = uWaveTime;
    float a = sin(p.x * 2.1 + t * 1.9) * 0.5 + 0.5;
    float b = sin(p.y * 1.6 - t * 2.4 + p.x * 0.7) * 0.5 + 0.5;
    float ripple = sin(p.x * 4.7 + p.y * 3.1 + t * 3.2) * 0.5 + 0.5;
    float crest = smoothstep(0.62, 0.9, a * b + 0.3 * ripple);
    float swell = 0.5 + 0.5 * sin(p.y * 0.8 + t * 0.6);
    vec3 base = mix(uDarkColor.rgb, uPoolColor.rgb, 0.45 + 0.55 * swell * a);
    base = mix(base, uWaveColor.rgb, crest * 0.85);
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 color = Shade(base * vColor.rgb, n, 0.7);
    fragColor = vec4(ApplyFog(color), uAlpha * vColor.a);
}
)";

// Wax layers: "Color_1" … "Color_8" stacked from the base (inner / negative end) outwards; the
// first layer with alpha 0 ends the wax. uLayerMode 0: bands along the axis; 1: rings across the
// radius (visible on the caps). uLayerFlip 1 stacks the bands from the positive end instead.
// MeltAmount eats the top layer in drips.
const char* const kCandleFragment = R"(
uniform vec4 uLayers[8];
uniform vec4 uTempColor;
uniform float uUseTemp;
uniform sampler2D uGlitterTex;
uniform float uGlitter;
uniform float uMeltAmount;
uniform float uLayerMode;
uniform float uLayerFlip;
uniform int uLayerAxis;
uniform float uNoiseDensity;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
uniform float uAlpha;

in vec2 vUv;
in vec4 vColor;
in vec3 vLocalPos;
in vec3 vLocalNormal;
layout(location = 0) out vec4 fragColor;

float Hash(float x) { return fract(sin(x * 91.3458) * 47453.5453); }

float Wobble(float a) {
    // Smooth periodic noise around the candle for wavy layer seams and drips.
    float s = a * max(uNoiseDensity, 1.0);
    float i = floor(s);
    float f = fract(s);
    f = f * f * (3.0 - 2.0 * f);
    return mix(Hash(i), Hash(i + 1.0), f);
}

void main() {
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        if (uLayers[i].a <= 0.0) break;
        count = i + 1;
    }
    vec3 halfSize = max((uBoundsMax - uBoundsMin) * 0.5, vec3(1e-5));
    vec3 p = (vLocalPos - (uBoundsMin + uBoundsMax) * 0.5) / halfSize;
    float along = uLayerAxis == 0 ? p.x : (uLayerAxis == 1 ? p.y : p.z);
    along *= 1.0 - 2.0 * uLayerFlip;
    vec2 across = uLayerAxis == 0 ? p.yz : (uLayerAxis == 1 ? p.xz : p.xy);
    float around = atan(across.y, across.x) / 6.2831853 + 0.5;

    vec3 albedo;
    if (count == 0) {
        albedo = vec3(1.0);
    } else {
        float n = float(count);
        float t = min(uLayerMode > 0.5 ? length(across) : along * 0.5 + 0.5, 0.9999);
        t += (Wobble(around) - 0.5) * 0.06 * step(0.5, uNoiseDensity) * step(uLayerMode, 0.5);
        float layer = clamp(floor(t * n), 0.0, n - 1.0);
        float melt = clamp(uMeltAmount, 0.0, 1.0);
        if (layer == n - 1.0 && count > 1 && melt > 0.0) {
            // Drips: the top layer recedes unevenly as it melts.
            float drip = uLayerMode > 0.5 ? Wobble(around * 3.0 + along * 0.7) : fract(t * n) + (Wobble(around) - 0.5) * 0.3;
            if (drip > 1.0 - melt) layer -= 1.0;
        }
        int li = int(layer);
        albedo = uLayers[0].rgb;
        for (int i = 1; i < 8; ++i) if (i == li) albedo = uLayers[i].rgb;
        // A faint seam on the inner boundaries between layers keeps them readable.
        float f = t * n;
        float k = floor(f + 0.5);
        float seam = (k >= 1.0 && k <= n - 1.0) ? 1.0 - smoothstep(0.0, 0.06, abs(f - k)) : 0.0;
        albedo *= 1.0 - 0.14 * seam;
    }
    if (uUseTemp > 0.0) albedo = uTempColor.rgb;
    albedo *= vColor.rgb;

    vec3 nrm = normalize(vNormal);
    vec3 color = Shade(albedo, nrm, 0.35);
    if (uGlitter > 0.0) {
        vec2 guv = vec2(around * 3.0, along * halfSize[uLayerAxis] * 0.5);
        vec4 g = texture(uGlitterTex, guv);
        vec3 v = normalize(uCameraPos - vWorldPos);
        float twinkle = 0.5 + 0.5 * sin(dot(vWorldPos, vec3(37.0, 53.0, 29.0)) + dot(v, vec3(13.0, 7.0, 11.0)));
        color += g.rgb * g.a * (0.5 + 1.2 * twinkle) * uGlitter;
    }
    fragColor = vec4(ApplyFog(color), uAlpha * vColor.a);
}
)";

// Glyph quads lie in the plane z = 0 of the text's own space, and uMvp alone decides where that
// plane ends up, so the same stage can draw text in the world or on the screen. The inputs match
// the 2 + 2 + 4 floats of the text vertex array.
const char* const kTextVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uMvp;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// With uSdf below 0.5 the atlas value is used directly as coverage. Otherwise it is a distance,
// where 0.5 is the glyph's edge and larger values are inside. fwidth ties the softness of the edge
// to the size on screen, and the 1e-4 keeps the two smoothstep edges apart, as equal ones are
// undefined. With an outline edge of 0.4 and w of 0.02, d = 0.45 gives inside 0 and outer 1: pure
// outline. The outline's alpha is multiplied by the fill's, so both fade together.
const char* const kTextFragment = R"(
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutlineEdge;  // SDF value of the outline's outer edge (< 0.5), 0.5 for none
uniform float uSdf;

in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    float d = texture(uAtlas, vUv).r;
    vec4 fill = uColor * vColor;
    if (uSdf < 0.5) {
        fragColor = vec4(fill.rgb, fill.a * d);
        return;
    }
    float w = max(fwidth(d) * 0.75, 1e-4);
    float inside = smoothstep(0.5 - w, 0.5 + w, d);
    if (uOutlineEdge < 0.5 && uOutlineColor.a > 0.0) {
        float outer = smoothstep(uOutlineEdge - w, uOutlineEdge + w, d);
        vec4 outline = vec4(uOutlineColor.rgb, uOutlineColor.a * fill.a);
        vec4 c = mix(outline, fill, inside);
        fragColor = vec4(c.rgb, c.a * outer);
    } else {
        fragColor = vec4(fill.rgb, fill.a * inside);
    }
}
)";

// aLocal runs from minus to plus half the quad's size, so the fragment stage measures corners and
// fill in the quad's own pixels, whatever uMvp does to it. This stage has no #ifdef and serves all
// four screen variants unchanged.
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;  // pixels from the quad's centre

uniform mat4 uMvp;

out vec2 vUv;
out vec2 vLocal;

void main() {
    vUv = aUv;
    vLocal = aLocal;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// The corner test is the signed distance to a rounded rectangle, turned into alpha over about one
// pixel. For a half size of (50, 20) and a radius of 8, the middle of the right edge has distance
// 0 and alpha 0.5, while the tip of the corner is 3.3 pixels outside and gets 0. uFill cuts from
// the right: at 0.25 a quad 100 pixels wide keeps its left 25, and at 1 it keeps everything.
// SQUARE ignores uRadius, so it matches the full shader only for a radius of 0.
const char* const kScreenFragment = R"(
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uFill;

in vec2 vUv;
in vec2 vLocal;
layout(location = 0) out vec4 fragColor;

// UNTEXTURED builds the variant for a plain colour (the white texture), SQUARE the one for square
// corners: the same pixels without the lookup or the corner's distance, which a software
// rasteriser pays for at every pixel even when the branch skips it.
void main() {
#ifdef UNTEXTURED
    vec4 c = uColor;
#else
    vec4 c = uColor * texture(uTex, vUv);
#endif
#ifndef SQUARE
    if (uRadius > 0.0) {
        vec2 q = abs(vLocal) - (uHalfSize - uRadius);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
#endif
    if ((vLocal.x + uHalfSize.x) > uFill * 2.0 * uHalfSize.x) discard;
    fragColor = c;
}
)";

// Position and model matrix sit at the same locations as in kMeshVertex, so the mesh vertex arrays
// can be drawn with this program as they are. uViewProj has to carry the light's transform here,
// the same one the mesh pass gets as uShadowMatrix, or ShadowFactor would look in the wrong place.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// The constant colour holds no information: the depth that ShadowFactor compares is the one the
// rasteriser writes by itself. Material alpha is not looked at, so a mesh drawn here casts the
// shadow of its whole shape.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace wx::GlShaderSources
