#include "engine/widgets/picture.h"

#include "engine/data/content_check.h"
#include "engine/data/content_index.h"
#include "engine/data/schema.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/vector_art.h"

namespace sixfold {
namespace {

constexpr Vec2 kIconSize{48, 48};

/// A `sprite` entry: SVG shapes, another name for an icon, or with neither a plain rectangle.
struct SpriteArt {
    static constexpr std::string_view kKind = "sprite";

    static void Describe(Schema<SpriteArt>& schema) {
        schema.Field("size", &SpriteArt::size)
            .Field("slice", &SpriteArt::slice)
            .Field("svg", &SpriteArt::svg)
            .Field("icon", &SpriteArt::icon);
    }

    Vec2 size = kIconSize;
    /// The width of the left and right, and the height of the top and bottom, edges that keep their size.
    Vec2 slice;
    std::string svg;
    std::string icon;
};

const RegisterAssets<SpriteArt> registeredAssets;

struct Source {
    std::function<bool(const std::string&)> has;
    std::function<std::shared_ptr<const Texture>(const std::string&)> texture;
};

std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}

const Source* SourceOf(const std::string& name) {
    const auto found = std::ranges::find_if(Sources(), [&](const Source& source) { return source.has(name); });
    return found == Sources().end() ? nullptr : &*found;
}

/// A picture ready to be drawn into `area`.
struct Prepared {
    Patch patch;
    Rect area;
    /// The edges that do not stretch, in units of the widget and as shares of the patch.
    Vec2 edge;
    Vec2 edgeShare;
};

Rect Centered(Vec2 shape, Vec2 room) {
    const Vec2 size = shape * std::min(room.x / shape.x, room.y / shape.y);
    return {(room.x - size.x) / 2, (room.y - size.y) / 2, size.x, size.y};
}

/// Small pictures are drawn at their exact size. Large ones go up in steps, or one that grows would fill the atlas.
float Stepped(float pixels) {
    constexpr float kExactUpTo = 96;
    constexpr float kStep = 32;
    return pixels <= kExactUpTo ? pixels : std::ceil(pixels / kStep) * kStep;
}

std::optional<Prepared> PrepareIcon(const std::string& name, Vec2 room, float pixelsPerUnit) {
    const std::string_view shapes = IconShapes(name);
    if (shapes.empty()) return std::nullopt;
    const Rect area = Centered({1, 1}, room);
    const float pixels = Stepped(area.width * pixelsPerUnit);
    return Prepared{Painter::Art("icon " + name, shapes, {kIconViewSize, kIconViewSize}, {pixels, pixels}), area};
}

Prepared PrepareShapes(const std::string& name, const SpriteArt& art, Vec2 room, float pixelsPerUnit) {
    Prepared prepared{.area = {0, 0, room.x, room.y}};
    if (art.svg.empty()) return prepared;

    Vec2 pixels;
    for (const int axis : {kAxisX, kAxisY}) {
        // A sliced picture is drawn at a whole number of pixels per edge, which keeps thin lines sharp.
        const float edgePixels = std::max(std::round(art.slice[axis] * pixelsPerUnit), 1.0F);
        const bool sliced = art.slice[axis] > 0;
        pixels[axis] = sliced ? edgePixels * art.size[axis] / art.slice[axis] : Stepped(room[axis] * pixelsPerUnit);
        prepared.edge[axis] = sliced ? std::min(edgePixels / pixelsPerUnit, room[axis] / 2) : 0;
        prepared.edgeShare[axis] = art.slice[axis] / art.size[axis];
    }
    prepared.patch = Painter::Art(name, art.svg, art.size, pixels);
    return prepared;
}

std::optional<Prepared> Prepare(const std::string& name, Vec2 room, float pixelsPerUnit) {
    if (const Asset<SpriteArt> art = Assets<SpriteArt>::Find(name)) {
        if (!art->icon.empty()) return PrepareIcon(art->icon, room, pixelsPerUnit);
        return PrepareShapes(name, *art, room, pixelsPerUnit);
    }
    const Source* source = SourceOf(name);
    if (!source) return PrepareIcon(name, room, pixelsPerUnit);
    const std::shared_ptr<const Texture> texture = source->texture(name);
    if (!texture) return std::nullopt;
    return Prepared{{texture}, Centered({float(texture->Width()), float(texture->Height())}, room)};
}

/// A stretch of one axis, and the part of the patch that it shows.
struct Band {
    float from;
    float to;
    float partFrom;
    float partTo;
};

/// The two edges and the middle, cut off after `shown` of the way.
std::array<Band, 3> BandsOf(const Prepared& picture, int axis, float shown) {
    const float start = picture.area.Min()[axis];
    const float end = picture.area.Max()[axis];
    const float edge = picture.edge[axis];
    const float share = picture.edgeShare[axis];
    std::array<Band, 3> bands{{
        {start, start + edge, 0, share},
        {start + edge, end - edge, share, 1 - share},
        {end - edge, end, 1 - share, 1},
    }};
    const float cut = Lerp(start, end, shown);
    for (Band& band : bands) {
        band.partTo = Lerp(band.partFrom, band.partTo, InverseLerp(band.from, band.to, cut));
        band.to = std::min(band.to, cut);
    }
    return bands;
}

/// Any field called `icon` or `iconName`, in an entry of any kind, names a picture.
void CheckIconNames(const DataNode& node, Problems& problems) {
    if (node.IsList()) {
        for (const DataNode& item : node.Items()) CheckIconNames(item, problems);
    }
    if (!node.IsMap()) return;
    for (const auto& [key, value] : node.Entries()) {
        CheckIconNames(value, problems);
        if (!value.IsScalar() || (key != "icon" && key != "iconName")) continue;
        const std::string& name = value.Text();
        // Fields of these names may also refer to an object, whose name is capitalised, or take a parameter.
        const bool isIconName = name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == name.npos;
        if (isIconName && !name.empty() && !SpriteExists(name)) {
            problems.Add(value.Where() + ": there is no sprite or icon '" + name + "'");
        }
    }
}

const ContentCheck iconCheck("icons", [](Problems& problems) {
    ContentIndex& content = ContentIndex::Current();
    for (const auto& [kind, name] : content.Keys()) CheckIconNames(content.Raw(kind, name), problems);
});

} // namespace

SpriteSource::SpriteSource(std::function<bool(const std::string&)> has,
                           std::function<std::shared_ptr<const Texture>(const std::string&)> texture) {
    Sources().push_back({std::move(has), std::move(texture)});
}

bool SpriteExists(const std::string& name) {
    return Assets<SpriteArt>::Find(name) || SourceOf(name) || !IconShapes(name).empty();
}

Vec2 PictureSize(const std::string& name) {
    const Asset<SpriteArt> art = Assets<SpriteArt>::Find(name);
    return art ? art->size : kIconSize;
}

void PaintPicture(Painter& painter, const std::string& name, Vec2 size, Color color, Fill fill, float fillAmount) {
    if (name.empty() || size.x <= 0 || size.y <= 0 || fillAmount <= 0) return;
    const std::optional<Prepared> picture = Prepare(name, size, painter.PixelsPerUnit());
    if (!picture) return;
    if (fill == Fill::Radial) {
        painter.Sector(picture->area, picture->patch, fillAmount, color);
        return;
    }
    for (const Band& row : BandsOf(*picture, kAxisY, fill == Fill::Vertical ? fillAmount : 1)) {
        for (const Band& column : BandsOf(*picture, kAxisX, fill == Fill::Horizontal ? fillAmount : 1)) {
            painter.Quad({column.from, row.from}, {column.to, row.to}, picture->patch, {column.partFrom, row.partFrom},
                         {column.partTo, row.partTo}, color);
        }
    }
}

} // namespace sixfold
