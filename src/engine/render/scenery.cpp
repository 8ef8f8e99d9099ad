/*
 * Builds a scenery's static batch on first request and hands out the same one from then on.
 */
#include "engine/render/scenery.h"

#include "engine/data/schema.h"
#include "engine/render/static_batch.h"

namespace sixfold {
namespace {
const RegisterComponents<Scenery> registered;
} // namespace

StaticBatch& Scenery::Batch() {
    if (batch_) return *batch_;
    // Kept even when `build` is empty, so a `build` set later is not run.
    batch_ = std::make_shared<StaticBatch>();
    if (!build) return *batch_;
    // Read once: moving the object afterwards leaves the pieces where they are.
    const Mat4 toWorld = Mat4::From(object().WorldPose());
    for (SceneryPiece& piece : build()) {
        piece.matrix = toWorld * piece.matrix;
        batch_->Add(piece, object().layer);
    }
    return *batch_;
}

} // namespace sixfold
