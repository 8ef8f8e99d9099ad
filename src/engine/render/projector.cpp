/*
 * Registers the projector as a component and ties each of its public fields to a name in its
 * schema.
 */
#include "engine/render/projector.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {
// Never read: constructing it is the point.
const RegisterComponents<Projector> registered;
} // namespace

void Projector::Describe(Schema<Projector>& schema) {
    schema.Field("sprite", &Projector::sprite)
        .Field("color", &Projector::color)
        .Field("size", &Projector::size)
        .Field("additive", &Projector::additive)
        .Field("fill", &Projector::fill)
        .Field("order", &Projector::order);
}

} // namespace sixfold
