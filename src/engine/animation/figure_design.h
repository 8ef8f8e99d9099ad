#pragma once

#include "engine/animation/skeleton.h"
#include "engine/render/model.h"

namespace sixfold {

/// A `gear` entry: a piece of a figure (a head, a cloak, a rifle), shaped in the space of the bones it hangs on.
struct Gear {
    static constexpr std::string_view kKind = "gear";
    static void Describe(Schema<Gear>& schema);

    /// For the parts that name none.
    std::string bone;
    /// Where shots leave it.
    std::optional<Vec3> muzzle;
    /// Other gear that comes with it.
    std::vector<Asset<Gear>> includes;
    std::vector<ModelPart> parts;
};

/// A `build` entry: the proportions of a people, added to every pose.
struct Build {
    static constexpr std::string_view kKind = "build";
    static void Describe(Schema<Build>& schema);

    BonePoses bones;
};

/// What a figure's portrait shows: a square `span` across, centred on a point of a bone.
struct PortraitFrame {
    static void Describe(Schema<PortraitFrame>& schema);

    std::string bone;
    Vec3 at;
    float span = 1;
    /// Of the glow behind the sitter.
    Color tint = Color::Hex(0x5C7494);
};

/// A `figure` entry: a miniature put together from gear. Its name is also the sprite name of its portrait.
struct FigureDesign {
    static constexpr std::string_view kKind = "figure";
    static void Describe(Schema<FigureDesign>& schema);
    void AfterRead(const DataNode& node) const;

    /// Built on first use. Throws `std::runtime_error` for an unknown colour or bone.
    const std::shared_ptr<const Mesh>& GetMesh() const;
    /// One matrix for each bone of the mesh.
    std::vector<Mat4> MeshPose(const Posture& posture) const;
    /// Where a point of a bone is in the figure's space, in one of the style's poses.
    Vec3 PointIn(const std::string& pose, const std::string& bone, Vec3 point = {}) const;
    /// Where shots leave the figure while it aims.
    Vec3 Muzzle() const;
    /// Where it is hit.
    Vec3 Heart() const;

    std::string name;
    Asset<Style> style;
    float scale = 1;
    Asset<Build> build;
    Palette palette;
    /// Two lists, so that a figure can keep the body of its base and bring its own gear.
    std::vector<Asset<Gear>> body;
    std::vector<Asset<Gear>> gear;
    PortraitFrame portrait;

private:
    std::vector<Asset<Gear>> AllGear() const;
    std::vector<Pose> Solve(Posture posture) const;

    mutable std::shared_ptr<const Mesh> mesh_;
};

} // namespace sixfold
