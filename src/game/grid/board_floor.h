#pragma once

#include "engine/navigation/navigation.h"

namespace sixfold {

/// The board as walking agents see it: a cell for each tile, joined as the tiles are linked.
class BoardFloor final : public NavFloor {
public:
    std::vector<WalkCell> Cells() const override;
    std::uint32_t Revision() const override;
    bool IsOpen(int cell) const override;
};

} // namespace sixfold
