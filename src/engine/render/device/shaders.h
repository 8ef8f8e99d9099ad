#pragma once

// The game must run well on a software rasteriser, where pixels are dear: all lighting is worked out per vertex, and
// a pixel only chooses between sun and shade.
namespace sixfold::shaders {

/// Switches: MOVING, PATTERN, SHADOWS, SOFT_SHADOWS, LAMPS, DEPTH_ONLY.
inline constexpr const char* kLit = R"(
#ifndef DEPTH_ONLY
VARYING vec4 vShade;
#ifdef SHADOWS
VARYING vec3 vSun;
VARYING vec3 vShadowPoint;
#endif
#ifdef PATTERN
VARYING vec4 vPattern; // Place, paving, strength.
#endif
#endif

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFinish; // Bone, glow, shine, paving.
uniform mat4 uViewProjection, uToShadowMap;
uniform vec3 uEye, uToSun;
uniform vec4 uSun, uAmbientAbove, uAmbientBelow, uHorizon, uMist, uColor, uEmission;
uniform vec4 uHazeRange; // Centre x and z, start, end.
uniform vec4 uMistRange; // Start, end.
uniform vec4 uPatternPlace; // Offset, repeats per unit.
#ifdef MOVING
uniform vec4 uBoneRows[96];
#endif
#ifdef LAMPS
uniform vec4 uLamps[8]; // Position and range, then colour.
#endif

void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
#ifdef MOVING
    int row = int(aFinish.x * 255.0 + 0.5) * 3;
    mat3x4 bone = mat3x4(uBoneRows[row], uBoneRows[row + 1], uBoneRows[row + 2]);
    position = vec4(position, 1.0) * bone;
    normal = normalize(vec4(normal, 0.0) * bone);
#endif
    gl_Position = uViewProjection * vec4(position, 1.0);

#ifndef DEPTH_ONLY
    vec4 color = aColor * uColor;
    float distanceToEye = distance(uEye, position);
    vec3 toEye = (uEye - position) / distanceToEye;
    float facing = dot(normal, uToSun);
    float gleam = max(dot(normal, normalize(toEye + uToSun)), 0.0);
    gleam *= gleam; gleam *= gleam; gleam *= gleam;

    vec3 fill = mix(uAmbientBelow.rgb, uAmbientAbove.rgb, normal.y * 0.5 + 0.5);
    // Keeps the sides that the sun misses from merging into one flat tone.
    fill *= 0.9 + 0.12 * dot(normal, toEye) + 0.1 * facing;
#ifdef LAMPS
    for (int i = 0; i < 8; i += 2) {
        vec3 toLamp = uLamps[i].xyz - position;
        float away = length(toLamp) + 0.001;
        float reach = max(1.0 - away / uLamps[i].w, 0.0);
        fill += uLamps[i + 1].rgb * reach * reach * max(dot(normal, toLamp) / away * 0.7 + 0.3, 0.0);
    }
#endif
    vec3 shade = color.rgb * fill;
    vec3 sun = uSun.rgb * (color.rgb * max(facing, 0.0) + (color.rgb * 0.7 + 0.3) * gleam * gleam * aFinish.z);
#ifdef MOVING
    // An edge light lifts figures off the ground they stand on.
    float rim = 1.0 - abs(dot(normal, toEye));
    shade += (color.rgb * 0.6 + 0.2) * uAmbientAbove.rgb * rim * rim * 0.6 + color.rgb * 0.07;
#endif
    shade = mix(shade, color.rgb, aFinish.y) + uEmission.rgb;

    float haze = smoothstep(uHazeRange.z, uHazeRange.w, distance(position.xz, uHazeRange.xy));
    float mist = smoothstep(uMistRange.x, uMistRange.y, distanceToEye) * uMist.a;
    float clarity = (1.0 - haze) * (1.0 - mist);
    vShade = vec4(mix(mix(shade, uMist.rgb, mist), uHorizon.rgb, haze), color.a);
    sun *= clarity * (1.0 - aFinish.y);
#ifdef SHADOWS
    vSun = sun;
    vShadowPoint = (uToShadowMap * vec4(position + normal * 0.03 + uToSun * 0.03, 1.0)).xyz * 0.5 + 0.5;
#else
    vShade.rgb += sun;
#endif
#ifdef PATTERN
    vPattern = vec4(position.xz * uPatternPlace.z + uPatternPlace.xy, aFinish.w, clarity * clarity);
#endif
#endif
}

#elif defined(DEPTH_ONLY)
void main() {}

#else
uniform highp sampler2DShadow uShadowMap;
uniform sampler2D uPattern;
out vec4 oColor;

void main() {
    vec3 color = vShade.rgb;
#ifdef SOFT_SHADOWS
    const float kBlur = 0.0005;
    color += vSun * (texture(uShadowMap, vShadowPoint + vec3(0.0, kBlur, 0.0)) +
                     texture(uShadowMap, vShadowPoint + vec3(0.87 * kBlur, -0.5 * kBlur, 0.0)) +
                     texture(uShadowMap, vShadowPoint + vec3(-0.87 * kBlur, -0.5 * kBlur, 0.0))) / 3.0;
#elif defined(SHADOWS)
    color += vSun * texture(uShadowMap, vShadowPoint);
#endif
#ifdef PATTERN
    vec2 patterns = texture(uPattern, vPattern.xy).rg;
    float paved = clamp(vPattern.z * 3.0 - 1.0, 0.0, 1.0);
    color *= 1.0 + (mix(patterns.r, patterns.g, paved) * 2.0 - 1.0) * vPattern.w;
#endif
    oColor = vec4(color, vShade.a);
}
#endif
)";

/// Coloured triangles without light: particles, highlights and the interface. Switch: TEXTURED.
inline constexpr const char* kFlat = R"(
VARYING vec4 vColor;
VARYING vec2 vPlace;

#ifdef VERTEX
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aPlace;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * aPosition;
    vColor = aColor;
    vPlace = aPlace;
}
#else
uniform sampler2D uImage;
out vec4 oColor;

void main() {
#ifdef TEXTURED
    oColor = vColor * texture(uImage, vPlace);
#else
    oColor = vColor;
#endif
}
#endif
)";

/// One triangle over the whole view. With SKY it paints the sky; otherwise it copies the finished picture, softening
/// its jagged edges with SMOOTH and grading it with GRADED.
inline constexpr const char* kWholeView = R"(
VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    vPlace = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(vPlace, 1.0, 1.0);
}
#elif defined(SKY)
uniform vec3 uForward, uRight, uUp;
uniform vec4 uHorizon, uSky;
out vec4 oColor;

void main() {
    float height = clamp(normalize(uForward + uRight * vPlace.x + uUp * vPlace.y).y * 2.6, 0.0, 1.0);
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7548, 0.5698))) / 255.0;
    oColor = vec4(mix(uHorizon.rgb, uSky.rgb, height * (2.0 - height)) + dither, 1.0);
}
#else
uniform sampler2D uImage;
uniform vec4 uGrade; // Contrast, saturation, vignette.
uniform vec4 uShadows, uHighlights;
out vec4 oColor;

float Brightness(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

#ifdef SMOOTH
float BrightnessAt(ivec2 at) {
    return Brightness(texelFetch(uImage, clamp(at, ivec2(0), textureSize(uImage, 0) - 1), 0).rgb);
}

// Where the corners around a pixel differ enough to make an edge, blends along that edge: across a staircase
// of pixels this gives back the slope that was drawn.
vec3 Smoothed(ivec2 at) {
    vec3 middle = texelFetch(uImage, at, 0).rgb;
    float m = Brightness(middle);
    float nw = BrightnessAt(at + ivec2(-1, 1)), ne = BrightnessAt(at + ivec2(1, 1));
    float sw = BrightnessAt(at + ivec2(-1, -1)), se = BrightnessAt(at + ivec2(1, -1));
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.0625, highest * 0.125)) return middle;

    vec2 along = vec2(sw + se - nw - ne, nw + sw - ne - se);
    float blur = max((nw + ne + sw + se) / 32.0, 1.0 / 128.0);
    vec2 texel = 1.0 / vec2(textureSize(uImage, 0));
    along = clamp(along / (min(abs(along.x), abs(along.y)) + blur), -8.0, 8.0) * texel;
    vec2 place = (vec2(at) + 0.5) * texel;
    vec3 near = 0.5 * (texture(uImage, place - along / 6.0).rgb + texture(uImage, place + along / 6.0).rgb);
    vec3 far = 0.5 * (texture(uImage, place - along / 2.0).rgb + texture(uImage, place + along / 2.0).rgb);
    vec3 wide = 0.5 * (near + far);
    float brightness = Brightness(wide);
    return brightness < lowest || brightness > highest ? near : wide;
}
#endif

void main() {
#ifdef SMOOTH
    vec3 color = Smoothed(ivec2(gl_FragCoord.xy));
#else
    vec3 color = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef GRADED
    float brightness = Brightness(color);
    color = (mix(vec3(brightness), color, uGrade.y) - 0.42) * uGrade.x + 0.42;
    color *= mix(uShadows.rgb, uHighlights.rgb, brightness);
    color *= 1.0 - uGrade.z * smoothstep(0.3, 2.0, dot(vPlace, vPlace));
#endif
    oColor = vec4(color, 1.0);
}
#endif
)";

} // namespace sixfold::shaders
