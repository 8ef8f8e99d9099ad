#include "engine/widgets/typeface.h"

#include "engine/platform/folders.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace sixfold {
namespace {

constexpr std::array kFontFiles{
    "alegreya-sans-latin-500-normal.woff2",
    "alegreya-sans-latin-700-normal.woff2",
    "alegreya-sans-latin-500-italic.woff2",
    "cinzel-latin-700-normal.woff2",
};

/// The files above hold western Latin only. A typed name may be in another alphabet: these lend the letters to all.
constexpr std::array kSpareFontFiles{
    "alegreya-sans-latin-ext-500-normal.woff2",
    "alegreya-sans-cyrillic-500-normal.woff2",
    "alegreya-sans-greek-500-normal.woff2",
    "alegreya-sans-vietnamese-500-normal.woff2",
};

/// Full-height figures, because the text face's own 0 looks like an o. No ligatures, because text is set letter by
/// letter.
constexpr hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

/// Light strokes on a dark ground look thinner than they are; this thickens partly covered pixels.
constexpr float kCoverageGamma = 0.85F;

template <class T, auto Free> using Owned = std::unique_ptr<T, decltype([](T* owned) { Free(owned); })>;

/// A font file, with what has been measured of it so far.
class Typeface {
public:
    struct Shaped {
        /// Of the first character.
        unsigned glyph = 0;
        float advance = 0;
    };

    explicit Typeface(const std::filesystem::path& file) {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        const bool opened = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0;
        library_.reset(library);
        face_.reset(face);
        if (!opened) throw std::runtime_error("Cannot open the font " + file.string());

        const Owned<hb_face_t, hb_face_destroy> tables(hb_ft_face_create(face, nullptr));
        shaper_.reset(hb_font_create(tables.get()));
        FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE);
        capHeight_ = float(face->glyph->metrics.horiBearingY) / face->units_per_EM;
    }

    float CapHeight() const { return capHeight_; }
    bool Has(char32_t character) { return Shape(character).glyph != 0; }

    /// One character, or two as they stand side by side.
    Shaped Shape(char32_t first, char32_t second = 0) {
        const auto [entry, isNew] = shaped_.try_emplace(std::uint64_t(first) << 32U | second);
        if (!isNew) return entry->second;

        const std::uint32_t text[] = {first, second};
        const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        hb_buffer_add_utf32(buffer.get(), text, second == 0 ? 1 : 2, 0, -1);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
        hb_shape(shaper_.get(), buffer.get(), kFeatures, std::size(kFeatures));

        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
        for (const hb_glyph_position_t& position : std::span(positions, count)) {
            entry->second.advance += float(position.x_advance) / face_->units_per_EM;
        }
        if (count > 0) entry->second.glyph = hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint;
        return entry->second;
    }

    /// Null if the glyph cannot be drawn; else valid until the next call.
    FT_GlyphSlot Render(char32_t character, int pixelSize) {
        FT_Set_Pixel_Sizes(face_.get(), pixelSize * kGlyphOversampling, pixelSize);
        const FT_Error error =
            FT_Load_Glyph(face_.get(), Shape(character).glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        return error == 0 ? face_->glyph : nullptr;
    }

private:
    Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
    Owned<FT_FaceRec_, FT_Done_Face> face_;
    Owned<hb_font_t, hb_font_destroy> shaper_;
    std::unordered_map<std::uint64_t, Shaped> shaped_;
    float capHeight_ = 0;
};

std::filesystem::path AssetPath(const char* file) { return std::filesystem::path(AssetFolder()) / file; }

Typeface& TypefaceOf(Font font) {
    static std::array<std::unique_ptr<Typeface>, kFontFiles.size()> typefaces;
    std::unique_ptr<Typeface>& typeface = typefaces.at(std::size_t(font));
    if (!typeface) typeface = std::make_unique<Typeface>(FontFile(font));
    return *typeface;
}

/// A character and the face that draws it.
struct Letter {
    Typeface* face;
    char32_t character;
};

/// From the font's own face, else from a spare one. What none has is drawn as a question mark.
Letter LetterFor(Font font, char32_t character) {
    Typeface& own = TypefaceOf(font);
    if (character < U'\x80' || own.Has(character)) return {&own, character};

    static std::array<std::unique_ptr<Typeface>, kSpareFontFiles.size()> spares;
    for (std::size_t i = 0; i < spares.size(); ++i) {
        if (!spares[i]) spares[i] = std::make_unique<Typeface>(AssetPath(kSpareFontFiles[i]));
        if (spares[i]->Has(character)) return {spares[i].get(), character};
    }
    return {&own, U'?'};
}

} // namespace

std::filesystem::path FontFile(Font font) { return AssetPath(kFontFiles.at(std::size_t(font))); }

float GlyphAdvance(Font font, char32_t character) {
    const Letter letter = LetterFor(font, character);
    return letter.face->Shape(letter.character).advance;
}

float Kerning(Font font, char32_t first, char32_t second) {
    const auto [face, left] = LetterFor(font, first);
    const auto [otherFace, right] = LetterFor(font, second);
    if (face != otherFace) return 0;
    return face->Shape(left, right).advance - face->Shape(left).advance - face->Shape(right).advance;
}

float CapHeight(Font font) { return TypefaceOf(font).CapHeight(); }

GlyphImage RenderGlyph(Font font, char32_t character, int pixelSize) {
    const Letter letter = LetterFor(font, character);
    const FT_GlyphSlotRec* slot = letter.face->Render(letter.character, pixelSize);
    if (!slot || slot->bitmap.width == 0) return {};

    // A clear border of one pixel lets the edges fade out between screen pixels.
    const int width = int(slot->bitmap.width);
    const int height = int(slot->bitmap.rows);
    GlyphImage glyph{Image(width + 2, height + 2), slot->bitmap_left - 1, slot->bitmap_top + 1};
    for (int y = -1; y <= height; ++y) {
        for (int x = -1; x <= width; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < width && y < height;
            const float coverage = inside ? float(slot->bitmap.buffer[y * slot->bitmap.pitch + x]) / 255 : 0;
            std::uint8_t* pixel = glyph.image.At(x + 1, y + 1);
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = std::uint8_t(std::lround(std::pow(coverage, kCoverageGamma) * 255));
        }
    }
    return glyph;
}

} // namespace sixfold
