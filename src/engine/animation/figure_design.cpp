/*
 * Puts a figure together from gear and works out where its bones are. The gear and body lists
 * become one mesh, built once and then kept, so later changes to them do not show. Postures go
 * through Solve, which adds the build and the scale; the drawn matrices and the points for muzzle,
 * heart and portrait all come from it and therefore agree.
 */
#include "engine/animation/figure_design.h"

#include "engine/core/lists.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

/// How far a figure of scale 1 can reach from its feet, lunging or fallen.
constexpr float kReach = 1.4F;
/// Shots go to this bone, and come from it when no gear has a muzzle.
const std::string kHeartBone = "Heart";

const BonePoses& BonesOf(Asset<Build> build) {
    // The result is a reference, so a figure without a build needs an empty value that outlives
    // the call.
    static const BonePoses kUnchanged;
    return build ? build->bones : kUnchanged;
}

void AddWithIncluded(std::vector<Asset<Gear>>& all, const std::vector<Asset<Gear>>& pieces) {
    for (const Asset<Gear> piece : pieces) {
        // A piece reached twice is taken once, and pieces that include each other do not recurse
        // for ever. If A includes B, the list A, C becomes A, B, C.
        if (Contains(all, piece)) continue;
        all.push_back(piece);
        AddWithIncluded(all, piece->includes);
    }
}

void CheckFigures(Problems& problems) {
    for (const std::string& name : Assets<FigureDesign>::Names()) {
        try {
            Assets<FigureDesign>::Find(name)->GetMesh();
        } catch (const std::runtime_error& error) {
            problems.Add("figure " + name + ": " + error.what());
        }
    }
}

const RegisterAssets<Gear, Build, FigureDesign> registered;
const ContentCheck check("figures", CheckFigures);

} // namespace

void Gear::Describe(Schema<Gear>& schema) {
    schema.Field("bone", &Gear::bone)
        .Field("muzzle", &Gear::muzzle)
        .Field("includes", &Gear::includes)
        .Field("parts", &Gear::parts);
}

void Build::Describe(Schema<Build>& schema) { schema.Field("bones", &Build::bones); }

void PortraitFrame::Describe(Schema<PortraitFrame>& schema) {
    schema.Field("bone", &PortraitFrame::bone)
        .Field("at", &PortraitFrame::at)
        .Field("span", &PortraitFrame::span)
        .Field("tint", &PortraitFrame::tint);
}

void FigureDesign::Describe(Schema<FigureDesign>& schema) {
    schema.Field("style", &FigureDesign::style)
        .Field("scale", &FigureDesign::scale)
        .Field("build", &FigureDesign::build)
        .Field("palette", &FigureDesign::palette)
        .Field("body", &FigureDesign::body)
        .Field("gear", &FigureDesign::gear)
        .Field("portrait", &FigureDesign::portrait);
}

void FigureDesign::AfterRead(const DataNode& node) const {
    if (!style) node.Fail("a figure needs a style");
    const auto require = [&](const std::string& bone) {
        if (style->skeleton->IndexOf(bone) < 0) node.Fail("its skeleton has no bone '" + bone + "'");
    };
    require(kHeartBone);
    require(portrait.bone);
    // Solve looks these bones up by index, and a missing one would give it a negative index.
    for (const auto& entry : BonesOf(build)) require(entry.first);
}

const std::shared_ptr<const Mesh>& FigureDesign::GetMesh() const {
    if (mesh_) return mesh_;
    Model model;
    for (const Asset<Gear> piece : AllGear()) model.parts.push_back({.bone = piece->bone, .parts = piece->parts});
    Mesh mesh = BuildMesh(model, palette);
    // MeshPose indexes with these names unchecked. Throwing before `mesh_` is set means that a
    // failed figure fails again on the next call and is not taken for built.
    for (const std::string& bone : mesh.bones) {
        if (style->skeleton->IndexOf(bone) < 0) throw std::runtime_error("its skeleton has no bone '" + bone + "'");
    }
    // The vertices lie around their bones' origins, so their own bounds say nothing about the posed figure.
    mesh.bounds = {Vec3{-kReach, 0, -kReach} * scale, kOne * kReach * scale};
    mesh_ = std::make_shared<Mesh>(std::move(mesh));
    return mesh_;
}

std::vector<Mat4> FigureDesign::MeshPose(const Posture& posture) const {
    const std::vector<Pose> placed = Solve(posture);
    std::vector<Mat4> matrices;
    // The matrices follow the order of the mesh's bones, not that of the skeleton.
    for (const std::string& bone : GetMesh()->bones)
        matrices.push_back(Mat4::From(placed[style->skeleton->IndexOf(bone)]));
    return matrices;
}

Vec3 FigureDesign::PointIn(const std::string& pose, const std::string& bone, Vec3 point) const {
    return Solve(style->PostureOf(pose)).at(style->skeleton->IndexOf(bone)).Apply(point);
}

Vec3 FigureDesign::Muzzle() const {
    for (const Asset<Gear> piece : AllGear()) {
        // The first muzzle in the list wins.
        if (piece->muzzle) return PointIn("aim", piece->bone, *piece->muzzle);
    }
    return PointIn("aim", kHeartBone, kForward * 0.3F);
}

Vec3 FigureDesign::Heart() const { return PointIn("stance", kHeartBone); }

std::vector<Asset<Gear>> FigureDesign::AllGear() const {
    std::vector<Asset<Gear>> all;
    // Gear comes before the body, so a weapon's muzzle is preferred to one on the body.
    AddWithIncluded(all, gear);
    AddWithIncluded(all, body);
    return all;
}

std::vector<Pose> FigureDesign::Solve(Posture posture) const {
    for (const auto& [bone, change] : BonesOf(build)) {
        BonePose& pose = posture.at(style->skeleton->IndexOf(bone));
        // Offset and turn are added, size is multiplied: 1.2 in the pose and 0.5 in the build give
        // 0.6. The posture is a copy, so the caller's stays unchanged.
        pose = {pose.at + change.at, pose.turn + change.turn, pose.size * change.size, pose.hold};
    }
    std::vector<Pose> placed = style->skeleton->Solve(posture);
    // Applied in front of the solved pose, so the distances between bones grow along with their
    // sizes: a bone at height 1 lands at 1.5 for a scale of 1.5.
    for (Pose& bone : placed) bone = Pose{.scale = kOne * scale} * bone;
    return placed;
}

} // namespace sixfold
