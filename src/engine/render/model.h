#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/render/mesh.h"

namespace sixfold {

template <class T> class Schema;
struct Model;

/// Colours by name. A value is a colour as content writes it (RRGGBB, a `color` entry) or another name of the palette.
using Palette = std::map<std::string, std::string>;

enum class Shape {
    Group,     ///< Only its `parts` and `model`.
    Box,       ///< `size`, `taper`, `lean`, `bevel`.
    Prism,     ///< Upright, with `sides`; `size`, `taper`, `lean`, `bevel`, `arc`.
    Cone,      ///< A prism that ends in a point.
    Ellipsoid, ///< `size`, `sides`, `rings`, `taper`, `lean`, `arc`.
    Dome,      ///< The upper half of an ellipsoid, filling `size`.
    Rock,      ///< A faceted lump filling `size`; `jitter`, `seed`; `rings` 2 gives finer facets.
    Lathe,     ///< `profile` of [radius, y] from bottom to top, turned about y; `sides`, `arc`.
    Extrude,   ///< `profile` of [x, y], `depth` thick along z; `bevel` sharpens the edge like a blade.
    Tube,      ///< Along `path` with one of `radii` per point (or first and last); `sides`.
    Ring,      ///< Lying flat, `size` across; the band is `depth` wide and `size.y` high.
    Disc,      ///< A flat polygon facing up, `size` across; `depth` leaves only a rim that wide.
};

/// One shape of a model, or a group of them. Colour, bone and finish pass down to parts that name none.
struct ModelPart {
    static void Describe(Schema<ModelPart>& schema);

    Shape shape = Shape::Group;
    Vec3 at;                  ///< The centre of a sized shape; the origin of the others.
    std::optional<Vec3> foot; ///< In place of `at`: the middle of a sized shape's underside.
    Vec3 turn;                ///< Euler angles.
    Vec3 scale = kOne;

    Vec3 size = kOne;
    Vec2 taper{1, 1}; ///< The top's width and depth as fractions of the bottom's.
    Vec2 lean;        ///< How far the top is shifted along x and z.
    float bevel = 0;
    float depth = 0;
    float arc = 360; ///< Degrees of a round shape that exist, centred on -z (the back).
    int sides = 8;
    int rings = 0; ///< 0 picks a number that suits `sides`.
    std::vector<Vec2> profile;
    std::vector<Vec3> path;
    std::vector<float> radii;
    float jitter = 0; ///< Corners move at random by up to this fraction of the shape's size.
    int seed = 0;

    std::string color;    ///< RRGGBB or a palette name; "name*0.7" darkens it.
    std::string colorTop; ///< Fades to this with height (along a tube; towards the rim of a disc).
    std::string colorUp;  ///< Faces that look up take this: moss, snow, dust.
    float mottle = 0;     ///< Each face is lighter or darker by up to this fraction.
    float glow = 0;
    float shine = 0;
    bool smooth = false;
    bool twoSided = false;

    std::string bone;
    bool mirror = false; ///< Adds a copy across x = 0, on the other side's bone ("ArmL" and "ArmR" swap).
    int around = 1;      ///< Copies spread evenly about the y axis.
    int copies = 1;      ///< Copies in a row, each moved by `step` and turned by `stepTurn` from the last.
    Vec3 step;
    Vec3 stepTurn;

    Asset<Model> model; ///< Another model placed here.
    Palette palette;    ///< Colours for `model` and `parts`; holds over the palettes of all models.
    std::vector<ModelPart> parts;
};

/// A shape assembled in content (`model Name:`) or in code.
struct Model {
    static constexpr std::string_view kKind = "model";
    static void Describe(Schema<Model>& schema);

    Palette palette;
    std::vector<ModelPart> parts;

    /// Built on first use, so a game that draws nothing builds nothing.
    const std::shared_ptr<const Mesh>& GetMesh() const;
    /// The same with `colors` holding over its palette.
    std::shared_ptr<const Mesh> GetMesh(const Palette& colors) const;

private:
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable std::map<Palette, std::shared_ptr<const Mesh>> recoloured_;
};

/// "ArmL" for "ArmR" and the reverse; any other bone is its own mirror image.
std::string OtherSide(std::string bone);

/// Builds a model, with `colors` holding over its palette. Throws `std::runtime_error` on an unknown colour.
Mesh BuildMesh(const Model& model, const Palette& colors = {});

} // namespace sixfold
