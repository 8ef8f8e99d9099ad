#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/widget.h"

namespace sixfold {

class Texture;

/// How `Sprite::fillAmount` uncovers the picture: from the left, from the bottom, or from the top clockwise.
enum class Fill { Horizontal, Vertical, Radial };

/// A picture by name: a `sprite` entry of the content, one from a `SpriteSource`, or an icon, looked for in that
/// order. An unknown or empty name draws nothing.
class Sprite final : public Widget {
public:
    static void Describe(Schema<Sprite>& schema);

    /// Gives the widget the size that its picture was drawn for.
    void SnapToPictureSize();

    void Paint(Painter& painter, Vec2 size) const override;
    void Check(Problems& problems) const override;

    std::string spriteName;
    /// A second picture over the first, never tinted; controls show hovering with it.
    std::string overlayName;
    Fill fill = Fill::Horizontal;
    float fillAmount = 1;

private:
    float ContentExtent(int axis) const override;
};

/// Supplies pictures that other code makes, such as portraits. Define one at namespace scope.
struct SpriteSource {
    /// `has` must be cheap and work without a screen. `texture` is asked each time the picture is drawn, so it should
    /// keep what it makes; it may return null while the picture is not ready.
    SpriteSource(std::function<bool(const std::string&)> has,
                 std::function<std::shared_ptr<const Texture>(const std::string&)> texture);
};

bool SpriteExists(const std::string& name);

/// A picture that code, not content, names. The content check refuses one that the content does not define, so give
/// every fixed name that code sets one of these, at namespace scope.
class SpriteNameInCode {
public:
    explicit SpriteNameInCode(std::string name);
    ~SpriteNameInCode();
    SpriteNameInCode(const SpriteNameInCode&) = delete;
    SpriteNameInCode& operator=(const SpriteNameInCode&) = delete;

    // NOLINTNEXTLINE(google-explicit-constructor): it stands wherever code would write the name itself.
    operator const std::string&() const { return name_; }

private:
    std::string name_;
};

} // namespace sixfold
