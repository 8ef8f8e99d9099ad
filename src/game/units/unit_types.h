#pragma once

namespace sixfold {

enum class AttackMode { Melee, Range, Hybrid };

enum class AttackType { Range_Normal, Range_Counter, Melee_Normal, Melee_Counter, Misc };

enum class UnitRace {
    none,
    human,
    elf,
    dwarf,
    gnome,
    orc,
    goblin,
    ogre,
    troll,
    undead,
    ratman,
    centaur,
    beastman,
    lizardman,
    reptilian,
    treeant,
    amphibian,
    beast,
    construct,
    monster,
    giant,
    demon,
    dragon
};

enum class UnitCareer { none, fighter, mage, rogue, cleric, marksman };

/// The `unitNum` of every unit that is not one of the six heroes.
inline constexpr int kNoHeroNumber = 100;

} // namespace sixfold
