#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace sixfold {

/// A floating combat text. Making one is all it takes: it announces itself, and the overlays keep a copy.
struct EffectOverlay {
    static inline Event<const EffectOverlay&> onEffectOverlayE;

    /// Shown in the overlay's own colour.
    EffectOverlay(Vec3 p, std::string m) : pos(p), msg(std::move(m)) { onEffectOverlayE.Raise(*this); }
    EffectOverlay(Vec3 p, std::string m, Color col) : pos(p), msg(std::move(m)), color(col), useColor(true) {
        onEffectOverlayE.Raise(*this);
    }

    Vec3 pos;
    std::string msg;
    Color color;
    bool useColor = false;
};

} // namespace sixfold
