#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace sixfold {

/// A tiling texture with one pattern in red and another in green. Mid-grey leaves a colour as it is.
const Texture& PatternTexture(Pattern ground, Pattern paving);

} // namespace sixfold
