/*
 * Turns lists of meshes, blended corners and interface batches into OpenGL calls against whatever
 * framebuffer and viewport the caller has bound. A kind of drawing applies a whole State, gets a
 * program variant from Use by source and switch bits, sets its uniforms and draws. Variants are
 * compiled when first asked for and kept for the Drawer's lifetime. Texture unit 0 carries the
 * pattern, atlas or finished picture, while unit 1 holds the shadow map for the length of a lit
 * pass.
 */
#include "engine/render/device/drawer.h"

#include <cstddef>

#include "engine/render/camera.h"
#include "engine/render/device/shaders.h"
#include "engine/render/patterns.h"
#include "engine/render/quality.h"
#include "engine/render/sprite_atlas.h"

namespace sixfold {
namespace {

// A flag's bit position is the index of its name in kSwitchNames, so both lists must keep the same
// order. kLamps is bit 4 and selects entry 4, "LAMPS".
enum Switch : unsigned {
    kMoving = 1U << 0U,
    kPattern = 1U << 1U,
    kShadows = 1U << 2U,
    kSoftShadows = 1U << 3U,
    kLamps = 1U << 4U,
    kDepthOnly = 1U << 5U,
    kTextured = 1U << 6U,
    kSky = 1U << 7U,
    kGraded = 1U << 8U,
    kSmooth = 1U << 9U,
};
constexpr std::array kSwitchNames{"MOVING",     "PATTERN",  "SHADOWS", "SOFT_SHADOWS", "LAMPS",
                                  "DEPTH_ONLY", "TEXTURED", "SKY",     "GRADED",       "SMOOTH"};
// GpuTexture::Bind switches to unit 0, so a map on unit 1 stays bound while materials change their
// textures.
constexpr int kShadowUnit = 1;

unsigned If(bool condition, Switch flag) { return condition ? flag : 0U; }

void SetFlag(GLenum flag, bool on) { on ? glEnable(flag) : glDisable(flag); }

/// Sets every piece of state that one kind of drawing leaves different from another.
struct State {
    bool testDepth = true;
    bool writeDepth = true;
    bool cull = false;
    bool blend = false;
    // GL_SRC_ALPHA suits colors not yet multiplied by their alpha; GL_ONE suits those that already
    // are.
    GLenum sourceFactor = GL_SRC_ALPHA;

    void Apply() const {
        SetFlag(GL_DEPTH_TEST, testDepth);
        glDepthMask(writeDepth);
        SetFlag(GL_CULL_FACE, cull);
        SetFlag(GL_BLEND, blend);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75. With GL_SRC_ALPHA there too it would come to 0.5.
        glBlendFuncSeparate(sourceFactor, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
};

// Sends a bone as three rows of four floats, leaving out the fourth row of its matrix. Bone 1 thus
// begins at float 12, the fourth vec4 of the array. More than kMaxBones bones make `at` throw.
void DrawPosed(Program& program, const PosedMesh& posed) {
    std::array<float, std::size_t{kMaxBones} * 12> rows{};
    std::size_t count = 0;
    for (const Mat4& bone : posed.bones) {
        for (int row = 0; row < 3; ++row) {
            // Matrices are stored by columns, so row 1, column 2 is element 2 * 4 + 1 = 9.
            for (int column = 0; column < 4; ++column) rows.at(count++) = bone.m[column * 4 + row];
        }
    }
    if (count > 0) program.Set("uBoneRows", std::span(rows).first(count));
    // A mirroring transform reverses the winding of triangles, and culling would then remove the
    // wrong side. The first bone answers for the whole mesh. The winding is set for each mesh
    // because OpenGL keeps it from the last draw.
    glFrontFace(count > 0 && posed.bones.front().Mirrors() ? GL_CCW : GL_CW);
    GpuMesh::Of(*posed.mesh).Draw();
}

// Uniform values belong to one program, so DrawLit calls this whenever it changes programs, not
// once for the whole pass.
void SetLighting(Program& program, const View& view, const Lighting& lighting) {
    const Atmosphere& air = *lighting.air;
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uToShadowMap", lighting.ToShadowMap());
    program.Set("uShadowMap", kShadowUnit);
    program.Set("uEye", view.eye);
    // The sun shines along its rotation's forward axis; negating that gives the direction from a
    // surface towards it.
    program.Set("uToSun", lighting.sunRotation * -kForward);
    program.Set("uSun", lighting.sun);
    program.Set("uAmbientAbove", air.ambientAbove);
    program.Set("uAmbientBelow", air.ambientBelow);
    program.Set("uHorizon", air.horizon);
    program.Set("uHazeRange", air.centre.x, air.centre.z, air.hazeStart, air.hazeEnd);
    program.Set("uMist", lighting.mist ? air.fogColor : kTransparent);
    program.Set("uMistRange", air.fogStart, air.fogEnd, 0, 0);

    std::vector<float> lamps;
    // Writes every slot, since a uniform keeps its old value and lamps of an earlier draw would
    // otherwise stay. A lamp takes eight floats, two vec4: place and range, then color and a
    // filler.
    for (int i = 0; i < Lighting::kMostLamps; ++i) {
        const auto [at, range, color] = HasIndex(lighting.lamps, i) ? lighting.lamps[i] : Lighting::Lamp{};
        lamps.insert(lamps.end(), {at.x, at.y, at.z, range, color.r, color.g, color.b, 0});
    }
    program.Set("uLamps", lamps);
}

void SetMaterial(Program& program, const Material& material, bool patterned) {
    // See-through materials blend but still write depth, as writeDepth keeps its default.
    State{.cull = true, .blend = material.color.a < 1}.Apply();
    program.Set("uColor", material.color);
    program.Set("uEmission", material.emission);
    if (!patterned) return;
    // The size is sent inverted, so a textureSize of 4 becomes 0.25; a patterned material needs a
    // size other than 0.
    program.Set("uPatternPlace", material.textureOffset.x, material.textureOffset.y, 1 / material.textureSize, 0);
    GpuTexture::Bind(PatternTexture(material.texture, material.pavingTexture));
}

// Draws three vertices with no buffer behind them, so the program in use has to place them by
// their number.
void DrawWholeView() {
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace

Drawer::Drawer()
    : blended_(sizeof(BlendList::Corner), {{3, GL_FLOAT, false, offsetof(BlendList::Corner, position)},
                                           {2, GL_FLOAT, false, offsetof(BlendList::Corner, place)},
                                           {4, GL_UNSIGNED_BYTE, true, offsetof(BlendList::Corner, color)}}),
      overlay_(sizeof(OverlayVertex), {{2, GL_FLOAT, false, offsetof(OverlayVertex, position)},
                                       {2, GL_FLOAT, false, offsetof(OverlayVertex, uv)},
                                       {4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, color)}}) {
    // Lets something drawn at exactly the far depth pass where the buffer still holds its cleared
    // value of 1. State leaves this setting alone, so setting it once is enough.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

Program& Drawer::Use(const char* source, unsigned switches) {
    // The key holds the address of the source, not its text, so callers must pass the same
    // constant each time. If compiling throws, the entry stays null and the next call tries again.
    std::unique_ptr<Program>& program = programs_[{source, switches}];
    if (!program) {
        std::string defines;
        for (unsigned bit = 0; bit < kSwitchNames.size(); ++bit) {
            // Switches of 18 are bits 1 and 4, giving the lines "#define PATTERN" and "#define
            // LAMPS".
            if (switches & (1U << bit)) defines += std::string("#define ") + kSwitchNames[bit] + "\n";
        }
        program = std::make_unique<Program>(defines, source);
    }
    program->Use();
    return *program;
}

void Drawer::DrawShadowCasters(const Meshes& meshes, const Mat4& toShadowMap) {
    State{.cull = true}.Apply();
    for (const PosedMesh* posed : meshes) {
        Program& program = Use(shaders::kLit, kDepthOnly | If(!posed->bones.empty(), kMoving));
        // The map's matrix stands in for the camera's, so the lit source draws the scene as the
        // light sees it.
        program.Set("uViewProjection", toShadowMap);
        DrawPosed(program, *posed);
    }
}

void Drawer::DrawLit(const Meshes& meshes, const View& view, const Lighting& lighting, const RenderTarget* shadowMap) {
    const QualityLevel& quality = Quality::Current();
    const bool soft = shadowMap && quality.softShadows && lighting.shadows != LightShadows::Hard;
    const unsigned common = If(shadowMap, kShadows) | If(soft, kSoftShadows) | If(!lighting.lamps.empty(), kLamps);
    if (shadowMap) shadowMap->BindTexture(kShadowUnit);

    // These remember the last mesh's program and material, so neighbors that share them skip the
    // setup. A new program needs its material set again even if that is unchanged, because its
    // uniforms are its own.
    const Program* current = nullptr;
    const Material* material = nullptr;
    for (const PosedMesh* posed : meshes) {
        const bool patterned = posed->material->texture != Pattern::None;
        Program& program = Use(shaders::kLit, common | If(patterned, kPattern) | If(!posed->bones.empty(), kMoving));
        if (current != &program) SetLighting(program, view, lighting);
        if (current != &program || material != posed->material) SetMaterial(program, *posed->material, patterned);
        current = &program;
        material = posed->material;
        DrawPosed(program, *posed);
    }
}

void Drawer::DrawSky(const Camera& camera, const Atmosphere& air) {
    const Object& eye = camera.object();
    const Rect pixels = camera.PixelViewport();
    // Scales the axes to half the view's extent at distance 1, so a corner's ray is forward ±
    // right ± up. At 60 degrees and 16:9 the half height is about 0.577 and the half width about
    // 1.026.
    const float halfHeight = std::tan(camera.ShownFieldOfView() * kDegToRad / 2);
    const Vec3 up = eye.Up() * halfHeight, right = eye.Right() * (halfHeight * pixels.width / pixels.height);
    // The sum is the greatest height a ray in view can have. Looking 45 degrees down with a 40
    // degree view gives -0.707 + 0.257 = -0.45, so no sky shows and the cleared horizon color
    // stays.
    if (eye.Forward().y + std::abs(up.y) + std::abs(right.y) <= 0) return;

    State{.writeDepth = false}.Apply();
    Program& program = Use(shaders::kWholeView, kSky);
    program.Set("uForward", eye.Forward());
    program.Set("uRight", right);
    program.Set("uUp", up);
    program.Set("uHorizon", air.horizon);
    program.Set("uSky", air.sky);
    DrawWholeView();
}

void Drawer::DrawBlended(const BlendList& list, const View& view) {
    if (list.Runs().empty()) return;
    // The whole list is sent once, and the runs then draw ranges of it in order, which blending
    // depends on.
    blended_.Send(list.Corners(), list.Indices(), GL_STREAM_DRAW);
    GpuTexture::Bind(SpriteAtlas::GetTexture());
    for (const BlendList::Run& run : list.Runs()) {
        State{.testDepth = !run.overEverything, .writeDepth = false, .blend = true, .sourceFactor = GL_ONE}.Apply();
        Use(shaders::kFlat, If(run.textured, kTextured)).Set("uViewProjection", view.viewProjection);
        blended_.Draw(run.firstIndex, run.count);
    }
}

void Drawer::DrawFinished(const RenderTarget& picture, const PostEffects* effects, bool smooth) {
    // With the depth test off OpenGL writes no depth either, and without blending the picture
    // replaces what the target held.
    State{.testDepth = false}.Apply();
    Program& program = Use(shaders::kWholeView, If(effects != nullptr, kGraded) | If(smooth, kSmooth));
    if (effects) {
        program.Set("uGrade", effects->contrast, effects->saturation, effects->vignette, 0);
        program.Set("uShadows", effects->shadows);
        program.Set("uHighlights", effects->highlights);
    }
    picture.BindTexture(0);
    DrawWholeView();
}

void Drawer::DrawOverlay(const Overlay& overlay, std::optional<Rect> within) {
    if (overlay.Batches().empty()) return;
    const Vec2 size = overlay.Size();
    // Takes 0..size to -1..1: on an overlay 1920 wide, x = 480 becomes 480 * 2 / 1920 - 1 = -0.5.
    const Mat4 toDevice = Mat4::From({.position = {-1, -1, 0}, .scale = {2 / size.x, 2 / size.y, 1}});
    State{.testDepth = false, .blend = true}.Apply();
    overlay_.Send(overlay.Vertices(), overlay.Indices(), GL_STREAM_DRAW);
    for (const Overlay::Batch& batch : overlay.Batches()) {
        // Set for each batch, as one without a clip may follow one that has it.
        SetFlag(GL_SCISSOR_TEST, batch.clip || within);
        if (batch.clip || within) {
            int left = batch.clip ? RoundToInt(batch.clip->x) : 0;
            int bottom = batch.clip ? RoundToInt(batch.clip->y) : 0;
            int right = batch.clip ? left + RoundToInt(batch.clip->width) : RoundToInt(size.x);
            int top = batch.clip ? bottom + RoundToInt(batch.clip->height) : RoundToInt(size.y);
            // Keeps the overlap of both areas: a clip from 100 to 300 and a `within` from 250 to
            // 400 leave 250 to 300.
            if (within) {
                left = std::max(left, int(within->x));
                bottom = std::max(bottom, int(within->y));
                right = std::min(right, int(within->x + within->width));
                top = std::min(top, int(within->y + within->height));
            }
            // glScissor refuses a negative size and would keep the previous batch's box, so an
            // empty overlap is skipped first.
            if (right <= left || top <= bottom) continue;
            glScissor(left, bottom, right - left, top - bottom);
        }
        if (batch.texture) GpuTexture::Bind(*batch.texture);
        Use(shaders::kFlat, If(batch.texture != nullptr, kTextured)).Set("uViewProjection", toDevice);
        overlay_.Draw(batch.firstIndex, batch.indexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace sixfold
