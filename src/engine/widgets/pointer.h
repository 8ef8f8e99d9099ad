#pragma once

namespace sixfold {

class Overlay;

/// Draws the picture that the pointer carries, and the pointer itself while a controller moves it.
void PaintPointer(Overlay& overlay);

} // namespace sixfold
