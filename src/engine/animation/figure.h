#pragma once

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "engine/render/matrix.h"

namespace sixfold {

struct FigureDesign;

/// Shows a figure at its object, posed by the animator or clip player beside it. Nothing is built or posed until
/// the figure is drawn.
class Figure final : public Component {
public:
    static void Describe(Schema<Figure>& schema);

    /// Changes the figure shown; none shows nothing.
    void Show(Asset<FigureDesign> design);

    Asset<FigureDesign> figure;
    /// Optional markers that are moved to where this figure shoots from and where it is hit.
    Ref<Object> shootPoint;
    Ref<Object> targetPoint;

private:
    void OnWake() override { Show(figure); }
    const std::vector<Mat4>& CurrentPose();

    std::vector<Mat4> pose_;
};

} // namespace sixfold
