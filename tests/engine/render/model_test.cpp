/*
 * Builds meshes from short model texts and checks their geometry, bones and colours. Shapes are
 * judged by two measures instead of by their vertices: the enclosed volume, which goes wrong if a
 * face is missing or turned round, and the agreement of normals with the winding of the triangles.
 * The same measures then show that mirroring does not turn a shape inside out.
 */
#include "engine/render/model.h"

#include "engine/data/schema.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using ModelTest = EngineTest;

Mesh Build(const std::string& model, const Palette& colors = {}) {
    return BuildMesh(ReadAs<Model>(DataNode::Parse(model)), colors);
}

/// Right only for a closed surface whose triangles all face outwards, since it is measured from a point outside.
float Volume(const Mesh& mesh) {
    // A triangle and this outside point span a tetrahedron whose volume is signed by the way the
    // triangle faces. In the sum, the space between the point and the shape cancels out and the
    // inside remains.
    const auto corner = [&](std::size_t i) { return mesh.vertices.at(mesh.indices[i]).position - Vec3{3, 4, 5}; };
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        volume += Dot(corner(i), Cross(corner(i + 1), corner(i + 2))) / 6;
    return volume;
}

bool NormalsMatchWinding(const Mesh& mesh) {
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& first = mesh.vertices[mesh.indices[i]];
        const auto edge = [&](std::size_t to) { return mesh.vertices[mesh.indices[i + to]].position - first.position; };
        // Also refuses a triangle without area, whose cross product is zero.
        if (Dot(Cross(edge(1), edge(2)), first.normal) <= 0) return false;
    }
    return true;
}

TEST_F(ModelTest, ShapesAreClosedAndFaceOutwards) {
    // The volumes follow from plain geometry. The box tapered to a point is a pyramid, 1 * 1 * 3 /
    // 3 = 1, and leaning does not change that. The ring is 4 * 4 less a hole of 2 * 2, so 12. The
    // extruded square has a notch of area 1, so (4 - 1) * 2 = 6, whichever way round its profile
    // runs. The last case makes 3 * 2 = 6 unit boxes.
    const std::pair<std::string, float> cases[] = {
        {"{shape: Box, size: [1, 2, 3]}", 6},
        {"{shape: Box, size: 2, bevel: 0.5}", 5.667F},
        {"{shape: Box, size: [1, 3, 1], taper: 0, lean: [2, 1]}", 1},
        {"{shape: Prism, size: [2, 1, 2], sides: 6}", 2.598F},
        {"{shape: Cone, size: [1, 3, 1], sides: 4}", 1},
        {"{shape: Ellipsoid, size: 2, sides: 64, smooth: true}", 4.17F},
        {"{shape: Dome, size: [2, 1, 2], sides: 64}", 2.09F},
        {"{shape: Rock, size: 2, rings: 2}", 3.66F},
        {"{shape: Lathe, sides: 4, profile: [[1, 0], [1, 2]]}", 8},
        {"{shape: Ring, size: [4, 1, 4], depth: 1, sides: 4}", 12},
        {"{shape: Tube, sides: 4, path: [[0, 0, 0], [3, 0, 0]], radii: [0.5]}", 3},
        {"{shape: Extrude, depth: 2, profile: [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]]}", 6},
        {"{shape: Extrude, depth: 2, profile: [[0, 2], [1, 1], [2, 2], [2, 0], [0, 0]]}", 6},
        {"{shape: Box, at: [2, 0, 0], mirror: true}", 2},
        {"{shape: Box, at: [2, 0, 0], scale: [1, -1, 1], around: 3, copies: 2, step: [0, 2, 0]}", 6},
    };
    for (const auto& [part, volume] : cases) {
        const Mesh mesh = Build("parts: [" + part + "]");
        EXPECT_NEAR(Volume(mesh), volume, 0.02F) << part;
        EXPECT_TRUE(NormalsMatchWinding(mesh)) << part;
    }
}

TEST_F(ModelTest, AppendingThroughAMirrorKeepsTheOutsideOut) {
    Mesh mesh;
    // The cone fills a third of a unit cube, and the scale makes that 1. A negative scale reverses
    // the winding, so Append has to turn the triangles round again.
    mesh.Append(Build("parts: [{shape: Cone, sides: 4, foot: [0, 1, 0]}]"), Mat4::From({.scale = {-3, 1, 1}}));
    EXPECT_NEAR(Volume(mesh), 1, 0.01F);
    EXPECT_TRUE(NormalsMatchWinding(mesh));
    // The foot stands at 1, and the bounds of the mesh that was empty before must not pull this
    // down to 0.
    EXPECT_FLOAT_EQ(mesh.bounds.min.y, 1);
}

TEST_F(ModelTest, AMirroredPartFollowsTheBoneOfItsOwnSide) {
    // The box lies wholly to the right of the middle and its mirror image wholly to the left, so
    // the sign of x tells which arm a vertex should follow.
    const Mesh mesh = Build("parts: [{bone: ArmR, mirror: true, parts: [{shape: Box, at: [2, 0, 0]}]}]");
    for (const Vertex& vertex : mesh.vertices)
        EXPECT_EQ(mesh.bones.at(vertex.bone), vertex.position.x > 0 ? "ArmR" : "ArmL");
}

TEST_F(ModelTest, OuterPalettesHoldOverInnerOnes) {
    AddContent("model Flag: {palette: {cloth: FF0000}, parts: [{shape: Box, color: cloth}]}");
    const auto colorOf = [](const std::string& model, const Palette& colors = {}) {
        return Build(model, colors).vertices.at(0).color;
    };
    // Three palettes name the cloth here: Flag's own, the one on the part that uses Flag, and that
    // of the model around it. The part's blue wins until the caller passes colours as well.
    const std::string repainted = "{palette: {cloth: 00FF00}, parts: [{model: Flag, palette: {cloth: 0000FF}}]}";
    EXPECT_EQ(colorOf("parts: [{model: Flag}]"), Pack(kRed));
    EXPECT_EQ(colorOf("{palette: {cloth: 00FF00}, parts: [{model: Flag}]}"), Pack(kGreen));
    EXPECT_EQ(colorOf(repainted), Pack(Color::Hex(0x0000FF)));
    // The caller's colours may refer to one another: cloth is half of dye, and half of 80 is 40 in
    // hexadecimal.
    EXPECT_EQ(colorOf(repainted, {{"cloth", "dye*0.5"}, {"dye", "808080"}}), Pack(Color::Hex(0x404040)));
}

TEST_F(ModelTest, ColoursThatLeadNowhereAreRefused) {
    EXPECT_THROW(Build("parts: [{shape: Box, color: no such colour}]"), std::runtime_error);
    // The two names refer to each other, so the lookup has to notice the circle instead of
    // following it for ever.
    EXPECT_THROW(Build("{palette: {up: down, down: up}, parts: [{shape: Box, color: up}]}"), std::runtime_error);
}

} // namespace
} // namespace sixfold
