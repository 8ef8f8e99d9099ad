#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;

/// Shows the active slot's heroes around the camp fire, and their purse.
class CampParty final : public Component {
public:
    static void Describe(Schema<CampParty>& schema);

    /// By party position.
    std::vector<Ref<Object>> spots;
    Ref<Object> figureTemplate;
    Ref<Label> goldLbl;

private:
    void OnStart() override;
    void OnFrame() override;
};

} // namespace sixfold
