/*
 * Turns a tree of model parts into one mesh of coloured triangles. `AddPart` and `AddModel` call
 * each other down the tree, handing on a `Scope` by value, so what a part changes reaches its
 * children but not its siblings. For each copy of a part with a shape, `AddShape` makes a solid,
 * places it in the model's space and has a `Painter` append its vertices and triangles. Placing
 * comes before painting because normals and the colour for upward faces are taken from the placed
 * points.
 */
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/data/schema.h"
#include "engine/render/model.h"
#include "engine/render/noise.h"
#include "engine/render/shapes.h"

namespace sixfold {
namespace {

// Limits both parts within parts and chains of palette names.
constexpr int kDeepestNesting = 24;

/// What a part takes over from the parts around it.
struct Scope {
    // From the current part's space to the whole model's. Each step multiplies on the right, so it
    // acts within the space of the part around it.
    Mat4 matrix;
    /// The first palette that has a name holds: the caller's and the parts', then the models', each outermost first.
    std::vector<const Palette*> palettes;
    // Also the place where the next part's palette goes in. It starts at 1 for the caller's
    // palette, which `BuildMesh` pushes before anything else.
    int overrides = 1; ///< How many of them are the caller's and the parts'.
    std::string color = "B0B0B0";
    std::string colorUp;
    std::string bone;
    bool boneSwapped = false; ///< `bone` was named under an odd number of mirrors.
    bool mirrored = false;
    float mottle = 0;
    float glow = 0;
    float shine = 0;
    bool smooth = false;
    int depth = 0;
    int copy = 0; ///< Varies the jitter of repeated parts.
};

// For "moss*0.7" it resolves "moss" first and then shades the result by 0.7. A palette value may
// be such a text too, so shades multiply along a chain of names.
Color ResolveColor(const std::string& text, const Scope& scope, int depth = 0) {
    if (const auto star = text.find('*'); star != std::string::npos) {
        const float shade = std::strtof(text.c_str() + star + 1, nullptr);
        return Shaded(ResolveColor(text.substr(0, star), scope, depth), shade);
    }
    // A name found in one palette is looked up again from the first, so an outer palette can
    // replace a colour that an inner one only refers to. Names that lead in a circle stop at the
    // depth limit, and the text is then read as a plain colour.
    for (const Palette* palette : scope.palettes) {
        const auto found = palette->find(text);
        if (found != palette->end() && depth < kDeepestNesting) return ResolveColor(found->second, scope, depth + 1);
    }
    return ReadAs<Color>(DataNode::Scalar(text.substr(text.starts_with('#') ? 1 : 0)));
}

/// Twice the face's area, pointing out of its front.
Vec3 AreaNormal(const Solid& solid, const Solid::Face& face) {
    Vec3 normal;
    const Vec3 origin = solid.points[face.corners[0]];
    // Adds up a fan of triangles from the first corner. A unit square gives two cross products of
    // length 1, so a normal of length 2. Fewer than three corners give zero.
    for (std::size_t i = 2; i < face.corners.size(); ++i)
        normal += Cross(solid.points[face.corners[i - 1]] - origin, solid.points[face.corners[i]] - origin);
    return normal;
}

// Sums the unscaled face normals at each point, so large faces count for more than small ones. A
// point that only flat faces use has no sum and gets `kUp`, which also avoids a division by zero.
std::vector<Vec3> SmoothNormals(const Solid& solid) {
    std::vector<Vec3> normals(solid.points.size());
    for (const Solid::Face& face : solid.faces) {
        if (face.flat) continue;
        const Vec3 normal = AreaNormal(solid, face);
        for (const int corner : face.corners) normals[corner] += normal;
    }
    for (Vec3& normal : normals) normal = normal.Length() > 0 ? normal / normal.Length() : kUp;
    return normals;
}

void Place(Solid& solid, const Mat4& matrix) {
    for (Vec3& point : solid.points) point = matrix.Point(point);
    // A mirroring matrix turns the corner order around, which would make the fronts face inwards;
    // reversing the corners turns them out again.
    if (matrix.Mirrors()) {
        for (Solid::Face& face : solid.faces) std::ranges::reverse(face.corners);
    }
}

/// Turns placed solids into coloured triangles.
class Painter {
public:
    // The dice are seeded with the number of vertices so far, so the same model gets the same
    // mottling at each build while its parts differ from each other. The scope is kept by
    // reference and must outlive the painter.
    Painter(Mesh& mesh, const ModelPart& part, const Scope& scope)
        : mesh_(mesh), scope_(scope), low_(ResolveColor(scope.color, scope)),
          high_(part.colorTop.empty() ? low_ : ResolveColor(part.colorTop, scope)),
          dice_(std::uint32_t(mesh.vertices.size())) {
        if (!scope.colorUp.empty()) up_ = ResolveColor(scope.colorUp, scope);
        blank_.bone = mesh.BoneIndex(scope.boneSwapped ? OtherSide(scope.bone) : scope.bone);
        // Borrows the colour packing to turn two fractions into bytes.
        const PackedColor finish = Pack({scope.glow, scope.shine, 0, 0});
        blank_.glow = finish[0];
        blank_.shine = finish[1];
    }

    void Paint(const Solid& solid) {
        const std::vector<Vec3> normals = scope_.smooth ? SmoothNormals(solid) : std::vector<Vec3>();
        // With mottling each face has its own shade, so neighbouring faces cannot use the same
        // vertex even where their normals agree.
        const bool shareCorners = scope_.smooth && scope_.mottle == 0;
        std::vector<std::int64_t> shared(solid.points.size(), -1);
        for (const Solid::Face& face : solid.faces) {
            const Vec3 area = AreaNormal(solid, face);
            // Written as a negation so that an area that is not a number is skipped as well as a
            // tiny one. Either would spoil the division below.
            if (!(area.Length() > 1e-9F)) continue;
            const bool smooth = scope_.smooth && !face.flat;
            const float shade = 1 + dice_.Signed() * scope_.mottle;
            std::vector<std::uint32_t> corners;
            for (const int corner : face.corners) {
                std::int64_t own = -1;
                // Refers either to the slot that later faces will read or to a throwaway, so
                // storing the new index below shares the vertex only in the first case.
                std::int64_t& index = smooth && shareCorners ? shared[corner] : own;
                if (index < 0) index = AddVertex(solid, corner, smooth ? normals[corner] : area / area.Length(), shade);
                corners.push_back(std::uint32_t(index));
            }
            for (std::size_t i = 2; i < corners.size(); ++i) AddTriangle(corners[0], corners[i - 1], corners[i]);
        }
    }

private:
    /// A shape that tapers to an edge or a point has triangles without area.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto at = [&](std::uint32_t index) { return mesh_.vertices[index].position; };
        if (at(a) != at(b) && at(b) != at(c) && at(c) != at(a)) mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    std::int64_t AddVertex(const Solid& solid, int corner, Vec3 normal, float shade) {
        Color color = Lerp(low_, high_, solid.fade[corner]);
        // Has no effect up to a normal.y of 0.45 and full effect from 0.7. The normal is already
        // in the model's space, so a tilted part takes the colour on whichever side ends up on
        // top.
        if (up_) color = Lerp(color, *up_, SmoothRamp(0.45F, 0.7F, normal.y));
        Vertex& vertex = mesh_.vertices.emplace_back(blank_);
        vertex.position = solid.points[corner];
        vertex.normal = normal;
        vertex.color = Pack(Shaded(color, shade));
        return std::int64_t(mesh_.vertices.size() - 1);
    }

    Mesh& mesh_;
    const Scope& scope_;
    Color low_;
    Color high_;
    std::optional<Color> up_;
    Vertex blank_;
    Dice dice_;
};

void AddShape(Mesh& mesh, const ModelPart& part, const Scope& scope) {
    Solid solid;
    // Without jitter the copies look alike, so only a jittered repeat pays for a copy of the part
    // with another seed.
    if (scope.copy == 0 || part.jitter == 0) {
        solid = MakeSolid(part);
    } else {
        ModelPart varied = part;
        varied.seed += scope.copy;
        solid = MakeSolid(varied);
    }
    // `foot` names the underside, but sized solids are centred on their origin. A part of height 2
    // is therefore raised by 1, in its own space, so its turn and scale apply to the lift too.
    const float lift = part.foot && IsSized(part.shape) ? part.size.y / 2 : 0;
    Place(solid, scope.matrix * Mat4::From({kUp * lift}));
    Painter painter(mesh, part, scope);
    painter.Paint(solid);
    if (!part.twoSided) return;
    // The second pass adds its own vertices, because the back needs normals that point the other
    // way.
    for (Solid::Face& face : solid.faces) std::ranges::reverse(face.corners);
    painter.Paint(solid);
}

void AddPart(Mesh& mesh, const ModelPart& part, Scope scope);

void AddModel(Mesh& mesh, const Model& model, Scope scope) {
    // Goes to the end, so the palettes of the models around this one are asked first.
    scope.palettes.push_back(&model.palette);
    for (const ModelPart& part : model.parts) AddPart(mesh, part, scope);
}

void AddOneCopy(Mesh& mesh, const ModelPart& part, Scope scope) {
    if (!part.bone.empty()) {
        scope.bone = part.bone;
        // Records the mirroring where the bone is named, so only mirrors around that part swap it.
        // A mirrored "ArmL" part gives "ArmL" and "ArmR", but a mirrored child inside it that
        // names no bone stays on its parent's bone both times.
        scope.boneSwapped = scope.mirrored;
    }
    scope.matrix = scope.matrix * Mat4::From({part.foot.value_or(part.at), Quat::Euler(part.turn), part.scale});
    if (part.shape != Shape::Group) AddShape(mesh, part, scope);
    if (part.model) AddModel(mesh, *part.model, scope);
    for (const ModelPart& child : part.parts) AddPart(mesh, child, scope);
}

void AddCopies(Mesh& mesh, const ModelPart& part, const Scope& outer) {
    const Mat4 stride = Mat4::From({part.step, Quat::Euler(part.stepTurn)});
    for (int spoke = 0; spoke < part.around; ++spoke) {
        // Each spoke starts from the outer matrix again, so steps along one row do not carry over
        // into the next.
        Scope scope = outer;
        scope.matrix =
            scope.matrix * Mat4::From({.rotation = Quat::Euler(0, 360 * float(spoke) / float(part.around), 0)});
        for (int copy = 0; copy < part.copies; ++copy) {
            // Gives each repeat its own number, through nested repeats too. With outer copy 1,
            // `around` 3 and `copies` 2, spoke 2 and copy 1 give (1 * 3 + 2) * 2 + 1 = 11.
            scope.copy = (outer.copy * part.around + spoke) * part.copies + copy;
            AddOneCopy(mesh, part, scope);
            // The step is taken in the space of the last copy, so a `stepTurn` bends the row into
            // a curve.
            scope.matrix = scope.matrix * stride;
        }
    }
}

void AddPart(Mesh& mesh, const ModelPart& part, Scope scope) {
    if (++scope.depth > kDeepestNesting) throw std::runtime_error("a model contains itself");
    // Goes in after the caller's and outer parts' palettes but before the models': {caller, model}
    // becomes {caller, part, model}. The part's own colour can use it as well.
    if (!part.palette.empty()) scope.palettes.insert(scope.palettes.begin() + scope.overrides++, &part.palette);
    if (!part.color.empty()) scope.color = part.color;
    if (!part.colorUp.empty()) scope.colorUp = part.colorUp;
    // For these finishes 0 or false means inherit, so a child cannot switch off what a part around
    // it set.
    scope.mottle = part.mottle > 0 ? part.mottle : scope.mottle;
    scope.glow = part.glow > 0 ? part.glow : scope.glow;
    scope.shine = part.shine > 0 ? part.shine : scope.shine;
    scope.smooth |= part.smooth;

    AddCopies(mesh, part, scope);
    if (!part.mirror) return;
    // Flips the space around the part, so the whole ring or row is reflected and not each copy in
    // place. The copy numbers are the same as in the first pass, so jittered shapes match their
    // mirror images.
    scope.matrix = scope.matrix * Mat4::From({.scale = {-1, 1, 1}});
    scope.mirrored = !scope.mirrored;
    AddCopies(mesh, part, scope);
}

} // namespace

std::string OtherSide(std::string bone) {
    // Only a capital L or R as the last letter marks a side.
    if (bone.ends_with('L')) bone.back() = 'R';
    else if (bone.ends_with('R')) bone.back() = 'L';
    return bone;
}

Mesh BuildMesh(const Model& model, const Palette& colors) {
    Mesh mesh;
    Scope scope;
    scope.palettes.push_back(&colors);
    AddModel(mesh, model, scope);
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace sixfold
