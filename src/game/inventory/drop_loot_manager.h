#pragma once

#include "engine/core/component.h"

namespace sixfold {

class DropLootManager final : public Component {
public:
    /// One attempt: a random pick-up of the hub's list lands on a random tile, if that tile happens to be free.
    void DropLoot();
};

} // namespace sixfold
