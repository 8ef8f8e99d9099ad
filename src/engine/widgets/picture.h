#pragma once

#include "engine/widgets/sprite.h"

namespace sixfold {

/// The size in canvas units that the named picture was drawn for.
Vec2 PictureSize(const std::string& name);

/// Draws the named picture from (0, 0) to `size`. Icons and supplied pictures keep their shape and are centred.
void PaintPicture(Painter& painter, const std::string& name, Vec2 size, Color color, Fill fill = Fill::Horizontal,
                  float fillAmount = 1);

} // namespace sixfold
