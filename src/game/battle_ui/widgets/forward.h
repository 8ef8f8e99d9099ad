#pragma once

// What the battle screens' headers mention without needing its definition.
namespace sixfold {

class Button;
class Camera;
class Draggable;
class Label;
class Slider;
class Sprite;
class Toggle;
class Tween;
class TweenAlpha;
class TweenPlayer;
class TweenPosition;
class TweenScale;

class Tile;
class UIConfirmDialog;
class UIFXShutters;
class UIMissions;
class UIOptions;
class UIStatistics;
class UIUpgrades;
class UIWidgets;
class UnitQN;

} // namespace sixfold
