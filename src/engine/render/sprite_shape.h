#pragma once

namespace sixfold {

/// The white pictures that particles, lines and decals are coloured from.
enum class SpriteShape {
    Solid,
    Glow,
    Dot,
    Smoke,
    Flame,
    Star,
    Shard,
    Ring,
    Shockwave,
    Rune,
    HexRing,
    SquareRing,
    Brackets,
    Splat,
    Plus,
    Chevron,
    Bubble,
    Snowflake,
    Leaf,
    Beam,
    Bolt,
    Shield,
    Shade,
    Exclamation,
    Column,
    Crescent,
    ChevronDown,
};

} // namespace sixfold
