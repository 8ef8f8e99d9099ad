#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

// The screen on which a new party is made by picking six classes.
namespace sixfold {

class Label;

class TeamSelectManager final : public Component {
public:
    static void Describe(Schema<TeamSelectManager>& schema);

    /// The class strings in the order picked.
    std::vector<std::string> unitChosen;
    /// What the instruction label said when the screen started.
    std::string originText;
    Ref<Label> instructionLabel;
    /// One over each name, saying which pick that name goes to.
    std::vector<Ref<Label>> pickLabels;

    void ShowPicks();

private:
    void OnStart() override;
};

class ClassSelecterButton final : public Component {
public:
    static void Describe(Schema<ClassSelecterButton>& schema);

    /// Picks the class, or takes the pick back.
    void OnPlayerInput() { pressed ? UnSelected() : Selected(); }

    std::string unitClass;
    /// Left empty, the description of the class's unit is shown.
    std::string classDescription;
    bool pressed = false;
    Ref<TeamSelectManager> tSelect;
    /// Active while the class is picked.
    Ref<Object> spotLight;
    Ref<Label> instructionText, classDescriptionLabel;

private:
    void Selected();
    void UnSelected();
    void ShowPicked(bool picked);
};

/// The forward arrow: with six picks it makes them the slot's party and leaves for the camp.
class CompleteTeamSelect final : public Component {
public:
    static void Describe(Schema<CompleteTeamSelect>& schema);
    void Check(Problems& problems) const override;

    void OnNextButton();

    Ref<TeamSelectManager> tSelect;
};

} // namespace sixfold
