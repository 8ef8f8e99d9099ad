/*
 * Draws a named picture at the widget's size with a second picture over it, and reports names that
 * do not exist. Names set in content are tested by each sprite's own check, while names fixed in
 * code enter a shared list as they are constructed, which a separate content check walks.
 */
#include "engine/widgets/sprite.h"

#include <vector>

#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/picture.h"

namespace sixfold {
namespace {

const RegisterComponents<Sprite> registered;

// Built on first use, since objects at namespace scope in other source files may register before
// this file's globals exist. It also outlives them, so their destructors can still erase
// themselves.
std::vector<const SpriteNameInCode*>& NamesInCode() {
    static std::vector<const SpriteNameInCode*> names;
    return names;
}

void CheckSpriteNamesInCode(Problems& problems) {
    for (const SpriteNameInCode* name : NamesInCode()) {
        const std::string& text = *name;
        problems.Require(SpriteExists(text), "the code shows the sprite '" + text + "', which the content lacks");
    }
}

const ContentCheck namesInCode("sprites named in code", CheckSpriteNamesInCode);

} // namespace

SpriteNameInCode::SpriteNameInCode(std::string name) : name_(std::move(name)) { NamesInCode().push_back(this); }

SpriteNameInCode::~SpriteNameInCode() { std::erase(NamesInCode(), this); }

void Sprite::Describe(Schema<Sprite>& schema) {
    schema.Inherit<Widget>()
        .Field("name", &Sprite::spriteName)
        .Field("overlay", &Sprite::overlayName)
        .Field("fill", &Sprite::fill)
        .Field("fillAmount", &Sprite::fillAmount);
}

void Sprite::SnapToPictureSize() { size = PictureSize(spriteName); }

// Children laid out by an arrangement decide the extent; otherwise the picture does.
float Sprite::ContentExtent(int axis) const {
    return Get<Arrangement>() ? Widget::ContentExtent(axis) : PictureSize(spriteName)[axis];
}

void Sprite::Paint(Painter& painter, Vec2 size) const {
    PaintPicture(painter, spriteName, size, color, fill, Clamp01(fillAmount));
    PaintPicture(painter, overlayName, size, kWhite);
}

void Sprite::Check(Problems& problems) const {
    for (const std::string& name : {spriteName, overlayName}) {
        problems.Require(name.empty() || SpriteExists(name), "there is no sprite or icon '" + name + "'");
    }
}

} // namespace sixfold
