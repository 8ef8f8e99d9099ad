#pragma once

#include "engine/render/listed.h"

namespace sixfold {

/// A scene's sky, fill light and air. The first enabled one holds; a scene without one gets these defaults.
class Atmosphere final : public Listed<Atmosphere> {
public:
    static void Describe(Schema<Atmosphere>& schema);

    /// Switches the mist of the current scene, whichever atmosphere it has or later gets. A new scene starts with it
    /// on.
    static void SetFog(bool on);
    static bool Fog();

    Color sky{0.10F, 0.13F, 0.19F, 1};
    /// The sky at eye level, which distant land fades into.
    Color horizon{0.16F, 0.2F, 0.27F, 1};
    Color ambientAbove{0.5F, 0.54F, 0.64F, 1};
    Color ambientBelow{0.32F, 0.29F, 0.27F, 1};

    /// The middle of the stage: haze and the shadowed area are measured from here.
    Vec3 centre;
    float shadowRadius = 16;
    /// Land fades into the horizon between these distances from `centre`, so the world has no edge.
    float hazeStart = 18;
    float hazeEnd = 45;

    /// Mist thickens between these distances from the camera, up to `fogColor`'s alpha.
    Color fogColor{0.7F, 0.75F, 0.8F, 0};
    float fogStart = 10;
    float fogEnd = 40;
};

} // namespace sixfold
