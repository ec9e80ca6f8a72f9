// GLSL ES 3.00 sources of the back end's programs.
#pragma once

namespace engine::glsl {

// ---- background: a full-screen triangle with a vertical gradient ---------------------------

inline constexpr const char* BACKGROUND_VERTEX = R"(#version 300 es
out float vHeight;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The triangle's corners lie at heights 0, 0 and 2, so the visible part runs from 0 at the bottom
// of the screen to 1 at the top. The noise lies between -0.5 and 0.5 of an 8-bit step and turns
// rounding into a dither: a channel at 100.3 steps rounds up to 101 where the noise is at least
// 0.2, about 30% of the pixels, so the average stays near 100.3. It depends on the pixel's
// position alone, so the grain stands still between frames. The large multiplier needs highp, as
// lower precision would lose the fraction that fract() keeps.
inline constexpr const char* BACKGROUND_FRAGMENT = R"(#version 300 es
precision highp float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  // A little noise of one step keeps the long, flat gradient from banding.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
  fragColor = vec4(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)) + noise / 255.0, 1.0);
}
)";

// ---- meshes: instanced, soft Lambert + ambient, procedural colour-blind marks ---------------
// Boxes, cups and quads; spheres have their own program below.

inline constexpr const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aOcclusion;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in int aPattern;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vObject;
out vec3 vObjectNormal;
out vec3 vScale;
out vec4 vColor;
out float vOcclusion;
flat out int vPattern;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 linear = mat3(model);
  vec3 scale = vec3(length(linear[0]), length(linear[1]), length(linear[2]));
  // Rotation times scale: the inverse transpose is the same rotation with 1 / scale.
  vNormal = linear * (aNormal / max(scale * scale, vec3(1e-8)));
  vObject = aPosition;
  vObjectNormal = aNormal;
  vScale = scale;
  vColor = aColor;
  vOcclusion = aOcclusion;
  vPattern = aPattern;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Edge shading expects a mesh from -0.5 to 0.5 on each axis. With scale (4, 0.5, 1), a front-face
// point at x = 0.45, y = 0 is 0.2 from the side and 0.25 from the top, so 0.2 counts and the shade
// is about 0.97, against 0.72 on the edge. Marks use object coordinates and so turn with the
// object; on that face p.x runs from -4 to 4, with stripes 1/3 apart. uLightDirection points away
// from the light and must have unit length, since it is not normalised here. Facing the light, its
// factor is 1.3; side on, 0.325; facing away, 0.
inline constexpr const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vObject;
in vec3 vObjectNormal;
in vec3 vScale;
in vec4 vColor;
in float vOcclusion;
flat in int vPattern;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uMarkCenterY;  // object-space height the marks centre on (a cup's opening)
uniform int uEdges;          // 1: darken along face edges, so flat boxes read as solid bars
out vec4 fragColor;

// Distance in world units from a point on a face of the unit box to the nearest edge of that face.
float FaceEdgeDistance(vec3 object, vec3 normal, vec3 scale) {
  vec3 toEdge = (0.5 - abs(object)) * scale;
  vec3 a = abs(normal);
  if (a.x > a.y && a.x > a.z) return min(toEdge.y, toEdge.z);
  if (a.y > a.z) return min(toEdge.x, toEdge.z);
  return min(toEdge.x, toEdge.y);
}

// Coverage of a shape given its signed distance (negative inside), smoothed over one pixel.
float Cover(float d) {
  float w = max(fwidth(d), 1e-5);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

// Boxes and cups carry the marks on the faces turned to the camera (front, and a cup's inner back
// wall), in units of their smaller side, so a wide goal keeps round dots and even stripes and a
// long block even chevrons.
float BoxMark(vec3 object, vec3 scale) {
  if (abs(vObjectNormal.z) < 0.5) return 0.0;
  float unit = min(scale.x, scale.y);
  vec2 p = vec2(object.x, object.y - uMarkCenterY) * scale.xy / unit;
  if (vPattern == 1) return Cover(abs(length(p) - 0.3) - 0.06);
  if (vPattern == 2) return Cover(abs(fract(p.x * 3.0 + 0.5) - 0.5) / 3.0 - 0.055);
  if (vPattern == 3) {
    vec2 cell = fract(p * 3.0 + 0.5) - 0.5;
    return Cover(length(cell) / 3.0 - 0.075);
  }
  if (vPattern == 4 || vPattern == 5) {
    // Five chevrons in the middle of the face, their points to +x (4) or -x (5): each is a
    // line of constant `along`, bent back from its point, and whole ones are kept by cutting
    // in `along` rather than in x.
    float along = (vPattern == 4 ? p.x : -p.x) + abs(p.y) * 0.8;
    float chevron = abs(fract(along * 1.25 + 0.5) - 0.5) / 1.25 - 0.07;
    return Cover(max(chevron, max(abs(p.y) - 0.28, abs(along) - 2.0)));
  }
  return 0.0;
}

void main() {
  vec3 base = vColor.rgb;
  if (vPattern != 0) {
    float mark = BoxMark(vObject, vScale);
    // Light marks on dark colours, dark marks on light ones: the mark must differ in lightness.
    float lightness = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 markColor = lightness > 0.5 ? base * 0.3 : mix(base, vec3(1.0), 0.8);
    base = mix(base, markColor, mark);
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Wrapped Lambert: the shadow side falls off softly instead of going flat at the terminator.
  float wrap = dot(n, -uLightDirection) * 0.5 + 0.5;
  vec3 light = uAmbient + uLightColor * (wrap * wrap * 1.3);
  float shade = vOcclusion;
  if (uEdges == 1) shade *= mix(0.72, 1.0, smoothstep(0.0, 0.25, FaceEdgeDistance(vObject, vObjectNormal, vScale)));
  fragColor = vec4(base * light * shade, vColor.a);
}
)";

// ---- spheres: each a camera-facing square shaded as the sphere ------------------------------
// A ball is a few pixels to a few dozen across: a triangle mesh would cost hundreds of tiny
// triangles each, the square two. It stands across the line from the eye to the centre and just
// holds the cone of rays that touch the sphere, so the outline is the sphere's own, also at the
// edge of a wide view. Over one ball those rays are parallel to well under a degree, so the
// fragment shader takes the sphere as seen along that line: its normal, its depth (so balls
// still cut into blocks and cups correctly), marks and light; and it fades the outline over one
// pixel, which keeps the edges smooth without multisampling. The vertex shader turns all a pixel
// needs into the square's own axes once per ball, so each pixel costs a handful of operations.

inline constexpr const char* SPHERE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // of the square around the unit circle
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in int aPattern;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec2 uDepthProjection;  // the projection's z row: z_clip = x z_eye + y, w_clip = -z_eye
uniform vec3 uEye;
uniform vec3 uUp;          // the camera's up in world space
uniform float uPixelSize;  // world size of a pixel at distance 1 from the eye
uniform vec3 uLightDirection;
out vec2 vLocal;                // the square's own coordinates: 1 on the outline
flat out float vEdgeSharpness;  // pixels per outline radius
flat out vec3 vToLight;         // the light, in the square's axes (right, up, towards the eye)
flat out vec3 vMarkX;           // the ball's own x and y axes, in the square's axes
flat out vec3 vMarkY;
flat out vec2 vDepth;  // window depth of the centre, and its change up to the nearest point
flat out vec3 vColor;
flat out vec3 vMarkColor;
flat out float vAlpha;
flat out int vPattern;

float WindowDepth(float zEye) { return (uDepthProjection.x * zEye + uDepthProjection.y) / -zEye * 0.5 + 0.5; }

void main() {
  // The unit mesh has diameter 1; a stretched sphere is drawn round, as its collider is.
  vec3 scale = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
  float radius = 0.5 * max(scale.x, max(scale.y, scale.z));
  vec3 center = aModel3.xyz;
  vec3 toCenter = center - uEye;
  float distance = length(toCenter);
  vec3 forward = toCenter / distance;
  vec3 right = normalize(cross(uUp, forward));
  vec3 up = cross(forward, right);
  vec3 back = -forward;
  // The cone of rays that touch the sphere is this wide where it passes the centre; a pixel
  // more leaves room for the soft edge.
  float outline = radius * distance * inversesqrt(max(distance * distance - radius * radius, 1e-6));
  float pixel = uPixelSize * distance;
  float extent = outline + pixel;
  vLocal = aCorner * (extent / outline);
  vEdgeSharpness = outline / pixel;
  vToLight = -vec3(dot(uLightDirection, right), dot(uLightDirection, up), dot(uLightDirection, back));
  vec3 axisX = aModel0.xyz / max(scale.x, 1e-8);
  vec3 axisY = aModel1.xyz / max(scale.y, 1e-8);
  vMarkX = vec3(dot(axisX, right), dot(axisX, up), dot(axisX, back));
  vMarkY = vec3(dot(axisY, right), dot(axisY, up), dot(axisY, back));
  // Depth between the centre and the nearest point, by the normal's part towards the eye: over
  // a ball's few centimetres of depth the projection is as good as straight.
  float centerZ = (uView * vec4(center, 1.0)).z;
  float nearestZ = (uView * vec4(center + back * radius, 1.0)).z;
  float centerDepth = WindowDepth(centerZ);
  vDepth = vec2(centerDepth, WindowDepth(nearestZ) - centerDepth);
  vColor = aColor.rgb;
  // Light marks on dark colours, dark marks on light ones: the mark must differ in lightness.
  float lightness = dot(aColor.rgb, vec3(0.299, 0.587, 0.114));
  vMarkColor = lightness > 0.5 ? aColor.rgb * 0.3 : mix(aColor.rgb, vec3(1.0), 0.8);
  vAlpha = aColor.a;
  vPattern = aPattern;
  gl_Position = uViewProjection * vec4(center + (right * aCorner.x + up * aCorner.y) * extent, 1.0);
}
)";

// At vLocal (0.6, 0) the normal is (0.6, 0, 0.8), so the depth moves 0.8 of the way from the
// centre's to the nearest point's. With 10 pixels per radius, coverage is full at 0.95 radii, half
// at 1 and zero at 1.05; discarding there keeps the square's corners out of the depth buffer. For
// the dots, (-0.5, -0.3) folds to (0.5, 0.3), about 0.08 from the dot at (0.571577, 0.33) and so
// inside its radius of 0.15. Coverage scales only the alpha, not the colour, so the soft outline
// needs blending by source alpha.
inline constexpr const char* SPHERE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in float vEdgeSharpness;
flat in vec3 vToLight;
flat in vec3 vMarkX;
flat in vec3 vMarkY;
flat in vec2 vDepth;
flat in vec3 vColor;
flat in vec3 vMarkColor;
flat in float vAlpha;
flat in int vPattern;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

// Coverage of a mark given its signed distance (negative inside) in units of the ball's radius,
// smoothed over one pixel.
float Cover(float d) { return clamp(0.5 - d * vEdgeSharpness, 0.0, 1.0); }

// Balls spin about the view axis only, so marks centred on it stay in sight: they are drawn as
// a decal over the ball's disc (x, y of the unit direction in the ball's own axes).
float SphereMark(vec2 p) {
  if (vPattern == 1) return Cover(abs(length(p) - 0.56) - 0.12);
  if (vPattern == 2) return Cover(abs(fract(p.x * 1.75 + 0.5) - 0.5) / 1.75 - 0.1);
  if (vPattern == 3) {
    // A dot in the middle and six around it, at 30 + 60 i degrees and 0.66 out. The six are
    // symmetric about both axes: folded into the first quadrant, two of them are the nearest.
    vec2 q = abs(p);
    vec2 a = q - vec2(0.571577, 0.33), b = q - vec2(0.0, 0.66);
    return Cover(min(length(p) - 0.2, sqrt(min(dot(a, a), dot(b, b))) - 0.15));
  }
  return 0.0;
}

void main() {
  float r2 = dot(vLocal, vLocal);
  float coverage = clamp((1.0 - sqrt(r2)) * vEdgeSharpness + 0.5, 0.0, 1.0);
  if (coverage <= 0.0) discard;
  // The unit normal in the square's axes; just outside the outline it stays on the rim.
  vec3 n = vec3(vLocal, sqrt(max(1.0 - r2, 0.0)));
  gl_FragDepth = vDepth.x + n.z * vDepth.y;
  vec3 base = vColor;
  if (vPattern != 0) base = mix(base, vMarkColor, SphereMark(vec2(dot(n, vMarkX), dot(n, vMarkY))));
  // Wrapped Lambert: the shadow side falls off softly instead of going flat at the terminator.
  float wrap = dot(n, vToLight) * 0.5 + 0.5;
  fragColor = vec4(base * (uAmbient + uLightColor * (wrap * wrap * 1.3)), vAlpha * coverage);
}
)";

// ---- particles: camera-facing soft discs -----------------------------------------------------

inline constexpr const char* PARTICLE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  vLocal = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The disc is solid out to r = 0.55, has half its alpha at 0.775 and none from 1 on, which hides
// the square's corners. The colour is mixed towards white by 30% in the middle and 7.5% at r =
// 0.5, giving a brighter core. Nothing is discarded, so with depth writes on even the clear
// corners would write depth and could hide what is drawn behind them later. Unlike the UI colours,
// the result is not multiplied by its alpha, so it needs blending by source alpha. The values stay
// small enough for mediump.
inline constexpr const char* PARTICLE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float alpha = 1.0 - smoothstep(0.55, 1.0, r);
  fragColor = vec4(mix(vColor.rgb, vec3(1.0), 0.3 * (1.0 - r) * (1.0 - r)), vColor.a * alpha);
}
)";

// ---- edge smoothing: the field, drawn without multisampling, copied with its edges softened --
// Blocks and cups are triangles whose edges step from pixel to pixel; a block's edge at 12
// degrees steps about every five pixels. Where a pixel's light differs enough from its four
// neighbours', the pass finds which way the edge runs, walks along it both ways to where it
// ends, and from where the pixel lies on that run, how much of it the shape covers: it then
// samples that far across the edge, bilinear filtering doing the blend. It runs only over the
// screen rectangles of the meshes (the field is copied whole first): a software renderer runs
// every line of a shader for every pixel, branches or not, so a full-screen pass would cost
// several times the frame. The balls smooth their own outline.

inline constexpr const char* SMOOTH_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // normalised device coordinates
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* SMOOTH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates
out vec4 fragColor;

// Steps of the walk along an edge, in pixels: fine near the pixel, coarser further out.
const int WALK = 5;
const float STEP[WALK] = float[WALK](1.0, 1.5, 2.0, 4.0, 8.0);

float Light(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// Between pixels: bilinear filtering averages the pixels around the point.
float LightAt(vec2 uv) { return Light(texture(uScene, uv).rgb); }
// A neighbour's own light, read exactly (and cheaply), the frame's border held.
float LightOf(ivec2 pixel, ivec2 offset) {
  ivec2 last = textureSize(uScene, 0) - 1;
  return Light(texelFetch(uScene, clamp(pixel + offset, ivec2(0), last), 0).rgb);
}

void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  vec3 middle = texelFetch(uScene, pixel, 0).rgb;
  float m = Light(middle);
  float n = LightOf(pixel, ivec2(0, 1)), s = LightOf(pixel, ivec2(0, -1));
  float e = LightOf(pixel, ivec2(1, 0)), w = LightOf(pixel, ivec2(-1, 0));
  float hi = max(m, max(max(n, s), max(e, w)));
  float lo = min(m, min(min(n, s), min(e, w)));
  float range = hi - lo;
  // The background's dither and soft shading stay as they are.
  if (range < max(0.03, hi * 0.1)) {
    fragColor = vec4(middle, 1.0);
    return;
  }
  float nw = LightOf(pixel, ivec2(-1, 1)), ne = LightOf(pixel, ivec2(1, 1));
  float sw = LightOf(pixel, ivec2(-1, -1)), se = LightOf(pixel, ivec2(1, -1));
  // An edge along x changes the light from row to row, one along y from column to column.
  float rows = 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e) + abs(nw + sw - 2.0 * w);
  float columns = 2.0 * abs(e + w - 2.0 * m) + abs(ne + nw - 2.0 * n) + abs(se + sw - 2.0 * s);
  bool alongX = rows >= columns;
  // The neighbour across the edge is the one that differs most from the pixel.
  float before = alongX ? s : w, after = alongX ? n : e;
  float across = alongX ? uTexel.y : uTexel.x;
  float other = after;
  if (abs(before - m) >= abs(after - m)) {
    across = -across;
    other = before;
  }
  float threshold = 0.25 * max(abs(before - m), abs(after - m));
  float edgeLight = 0.5 * (m + other);
  // Walk along the line between the two rows (or columns): bilinear samples there average
  // both sides, and leave the edge's light where the edge ends.
  vec2 along = alongX ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
  vec2 start = vUv + (alongX ? vec2(0.0, across) : vec2(across, 0.0)) * 0.5;
  vec2 back = start, ahead = start;
  float backLight = 0.0, aheadLight = 0.0;
  bool backEnd = false, aheadEnd = false;
  for (int i = 0; i < WALK && !(backEnd && aheadEnd); ++i) {
    if (!backEnd) {
      back -= along * STEP[i];
      backLight = LightAt(back) - edgeLight;
      backEnd = abs(backLight) >= threshold;
    }
    if (!aheadEnd) {
      ahead += along * STEP[i];
      aheadLight = LightAt(ahead) - edgeLight;
      aheadEnd = abs(aheadLight) >= threshold;
    }
  }
  float toBack = alongX ? vUv.x - back.x : vUv.y - back.y;
  float toAhead = alongX ? ahead.x - vUv.x : ahead.y - vUv.y;
  // The run's nearer end tells which side the shape grows to; a pixel on the wrong side of it
  // keeps its own colour.
  float endLight = toBack < toAhead ? backLight : aheadLight;
  bool onStep = (endLight < 0.0) != (m - edgeLight < 0.0);
  float offset = onStep ? 0.5 - min(toBack, toAhead) / (toBack + toAhead) : 0.0;
  // A pixel that stands out from all its neighbours (a corner, a thin line) blends a little too.
  float average = (2.0 * (n + s + e + w) + nw + ne + sw + se) / 12.0;
  float alone = smoothstep(0.0, 1.0, clamp(abs(average - m) / range, 0.0, 1.0));
  offset = max(offset, alone * alone * 0.5);
  vec2 uv = vUv + (alongX ? vec2(0.0, across) : vec2(across, 0.0)) * offset;
  fragColor = vec4(texture(uScene, uv).rgb, 1.0);
}
)";

// ---- UI: screen-pixel quads, solid, textured or glyphs ---------------------------------------

inline constexpr const char* UI_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours arrive premultiplied by their alpha, and so are the images.
inline constexpr const char* UI_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
uniform vec2 uGlyphScale;  // glyph coordinates come in atlas pixels
out vec4 fragColor;
void main() {
  if (vMode < 0.5) {
    fragColor = vColor;
  } else if (vMode < 1.5) {
    fragColor = texture(uImage, vUv) * vColor;
  } else {
    fragColor = vColor * texture(uGlyphs, vUv * uGlyphScale).r;
  }
}
)";

}  // namespace engine::glsl
