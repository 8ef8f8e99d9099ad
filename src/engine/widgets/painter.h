#pragma once

#include <string_view>

#include "engine/widgets/atlas.h"
#include "engine/widgets/font.h"
#include "engine/widgets/layout.h"

namespace sixfold {

class Overlay;
struct OverlayVertex;

/// Draws for one widget, in canvas units from its lower left corner. Upright drawing is snapped to whole pixels.
class Painter {
public:
    Painter(Overlay& overlay, const Placement& placement);

    /// Screen pixels in one of the widget's units.
    float PixelsPerUnit() const;

    /// SVG elements as a patch of about `pixels`, drawn once and then remembered under `name`.
    static Patch Art(const std::string& name, std::string_view shapes, Vec2 viewSize, Vec2 pixels);

    /// Shows a part of the patch, given in shares from its lower left, between two corners. A patch without a texture
    /// is plain colour.
    void Quad(Vec2 min, Vec2 max, const Patch& patch, Vec2 partMin, Vec2 partMax, Color color);
    /// The slice of the patch that lies within `share` of a clockwise turn from the top.
    void Sector(Rect area, const Patch& patch, float share, Color color);
    /// `pen` is on the baseline.
    void Glyph(Font font, char32_t character, float fontSize, Vec2 pen, Color top, Color bottom);

private:
    Vec2 Snapped(Vec2 local) const;
    OverlayVertex Corner(Vec2 screenPoint, const Patch& patch, Vec2 share, Color color) const;

    Overlay& overlay_;
    const Placement& placement_;
    bool upright_;
};

} // namespace sixfold
