/*
 * Tells the player why the game could not start, in a small SDL window painted pixel by pixel
 * without the renderer. The text is first wrapped and measured into a layout, which also fixes the
 * window's height. A canvas is painted from that layout and copied to the window, and again
 * whenever the button's highlight changes or the window is uncovered. The call blocks until the
 * player closes the window, and returns without a word where no window can be shown.
 */
#include "engine/platform/failure_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/widgets/typeface.h"
#include "engine/widgets/utf8.h"

namespace sixfold {
namespace {

// The theme's colours, written out, since the content that names them may be what failed.
struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kGround{0x0C, 0x0F, 0x15};
constexpr Rgb kPanel{0x1A, 0x20, 0x2B};
constexpr Rgb kBrass{0xC8, 0xA4, 0x5A};
constexpr Rgb kBrassLight{0xF2, 0xD7, 0x8F};
constexpr Rgb kBrassDark{0x6E, 0x5A, 0x32};
constexpr Rgb kText{0xE9, 0xE4, 0xD6};

constexpr int kWidth = 600;
constexpr int kMargin = 32;
constexpr int kTitleSize = 28;
constexpr int kTextSize = 21;
constexpr int kLineHeight = 29;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 46;
constexpr int kButtonTextSize = 18;
/// When the text cannot be drawn, the window's title still says it.
constexpr int kLeastTextLines = 2;

struct Box {
    int x, y, width, height;
    // The right and bottom edges lie outside: a button at x 215 with width 170 holds 215 to 384.
    bool Holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

/// A picture in the window's own pixels, top row first.
class Canvas {
public:
    Canvas(int width, int height) : image_(width, height) {}

    const Image& Pixels() const { return image_; }

    void Fill(Box box, Rgb colour, float opacity = 1) {
        // Clipped to the image before the loop, so a box may reach over any edge.
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, image_.height); ++y)
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, image_.width); ++x)
                Blend(x, y, colour, opacity);
    }

    /// A line of one pixel round the inside of `box`.
    void Outline(Box box, Rgb colour, float opacity = 1) {
        // The two upright sides leave out the corner pixels, which the top and bottom have already
        // covered. Blended twice at opacity 0.35, a corner would reach about 0.58 and stand out.
        Fill({box.x, box.y, box.width, 1}, colour, opacity);
        Fill({box.x, box.y + box.height - 1, box.width, 1}, colour, opacity);
        Fill({box.x, box.y + 1, 1, box.height - 2}, colour, opacity);
        Fill({box.x + box.width - 1, box.y + 1, 1, box.height - 2}, colour, opacity);
    }

    /// A small diamond, as on the corners of the game's frames.
    void Gem(int cx, int cy, int radius, Rgb colour) {
        // Takes the pixels whose steps across and down add up to at most `radius`. A radius of 3
        // gives rows of 1, 3, 5, 7, 5, 3 and 1 pixels.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (std::abs(dx) + std::abs(dy) <= radius) Blend(cx + dx, cy + dy, colour, 1);
    }

    /// Text from the pen at `x` on the baseline `y`. Glyphs come twice as wide, which places them to half a pixel.
    void Write(std::u32string_view text, Font font, int size, int x, int y, Rgb colour) {
        // Kept as a fraction, so that rounding one glyph's place does not shift those after it.
        float pen = float(x);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const GlyphImage glyph = RenderGlyph(font, text[i], size);
            // Counted in glyph columns, two to a pixel: a pen at 10.3 gives 20.6, rounded to
            // column 21, which is pixel 10 and a half.
            const int first = int(std::lround(pen * kGlyphOversampling)) + glyph.left;
            for (int row = 0; row < glyph.image.height; ++row) {
                // One row of whole pixels. The two extra places make room for an odd width and for
                // a glyph that begins in the second half of a pixel.
                std::vector<float> coverage(std::size_t(glyph.image.width / kGlyphOversampling + 2));
                // Integer division rounds towards zero, so columns left of the window need the
                // other form to round down: column -3 belongs to pixel -2, not -1. The offsets
                // below then never become negative.
                const int firstPixel = first >= 0 ? first / kGlyphOversampling : (first - 1) / kGlyphOversampling;
                for (int column = 0; column < glyph.image.width; ++column) {
                    const int pixel = (first + column - firstPixel * kGlyphOversampling) / kGlyphOversampling;
                    // The glyph's alpha is its coverage. Each column adds up to half a pixel, so
                    // two full columns give 1 and a single one 0.5.
                    coverage.at(std::size_t(pixel)) += float(glyph.image.At(column, row)[3]) / 255 / kGlyphOversampling;
                }
                for (std::size_t pixel = 0; pixel < coverage.size(); ++pixel) {
                    if (coverage[pixel] > 0)
                        Blend(firstPixel + int(pixel), y - glyph.top + row, colour, std::min(coverage[pixel], 1.0F));
                }
            }
            // Advances and kerning are given for a size of 1 and scaled here. `Width` must add up
            // the same amounts, or centred text would sit off the middle.
            pen += GlyphAdvance(font, text[i]) * float(size);
            if (i + 1 < text.size()) pen += Kerning(font, text[i], text[i + 1]) * float(size);
        }
    }

private:
    void Blend(int x, int y, Rgb colour, float opacity) {
        // Pixels outside the image are dropped, so glyphs and gems may hang over the edge.
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        std::uint8_t* pixel = image_.At(x, y);
        const auto mix = [opacity](std::uint8_t under, std::uint8_t over) {
            // Opacity 0 keeps what is there and 1 replaces it; 200 over 100 at 0.35 gives 135.
            return std::uint8_t(std::lround(float(under) + (float(over) - float(under)) * opacity));
        };
        pixel[0] = mix(pixel[0], colour.r);
        pixel[1] = mix(pixel[1], colour.g);
        pixel[2] = mix(pixel[2], colour.b);
        pixel[3] = 255;
    }

    Image image_;
};

float Width(std::u32string_view text, Font font, int size) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += GlyphAdvance(font, text[i]);
        if (i + 1 < text.size()) width += Kerning(font, text[i], text[i + 1]);
    }
    return width * float(size);
}

/// Breaks at spaces, and inside a word, such as a path, that is wider than a line by itself.
std::vector<std::u32string> Wrap(std::u32string_view text, Font font, int size, float width) {
    // Starts with one empty line, so an empty text still takes up a line.
    std::vector<std::u32string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further space, `find` gives the largest possible value, and the minimum turns
        // that into the end of the text.
        const std::size_t space = std::min(text.find(U' ', start), text.size());
        std::u32string word(text.substr(start, space - start));
        // Steps over the space. After the last word this lies past the end, which stops the loop.
        start = space + 1;
        const std::u32string joined = lines.back().empty() ? word : lines.back() + U' ' + word;
        if (Width(joined, font, size) <= width) {
            lines.back() = joined;
            continue;
        }
        // The word does not fit behind what is there, so it begins a line of its own; an empty
        // line is used as it is.
        if (!lines.back().empty()) lines.emplace_back();
        while (Width(word, font, size) > width && word.size() > 1) {
            // At least one character goes on each line, so the loop moves on even when a single
            // glyph is wider than the line.
            std::size_t fits = 1;
            while (fits < word.size() && Width(word.substr(0, fits + 1), font, size) <= width) ++fits;
            lines.back() = word.substr(0, fits);
            lines.emplace_back();
            word.erase(0, fits);
        }
        // What is left of the word stays open as the last line, and the next word may still join
        // it.
        lines.back() = word;
    }
    return lines;
}

/// What the window shows, laid out once.
struct Notice {
    std::u32string title;
    std::vector<std::u32string> lines;
    bool canWrite = true;
    int height = 0;
    Box button{};
};

Notice LayOut(const std::string& productName, const std::string& line) {
    Notice notice{.title = DecodeUtf8(productName)};
    // Wrapping is the first step that measures glyphs, so missing fonts show up here, before
    // anything is painted.
    try {
        notice.lines = Wrap(DecodeUtf8(line), Font::Text, kTextSize, float(kWidth - 2 * kMargin));
    } catch (const std::runtime_error&) {
        notice.canWrite = false; // The fonts are missing.
        notice.lines.resize(kLeastTextLines);
    }
    // With two lines the text starts at 96, the button at 96 + 58 + 26 = 180, and the window is
    // 180 + 46 + 32 = 258 high.
    const int textTop = kMargin + 64;
    const int buttonTop = textTop + int(notice.lines.size()) * kLineHeight + 26;
    notice.button = {(kWidth - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight};
    notice.height = buttonTop + kButtonHeight + kMargin;
    return notice;
}

// Paints everything afresh from back to front, so a changed highlight leaves no trace of the old
// one.
Canvas Draw(const Notice& notice, bool buttonHovered) {
    Canvas canvas(kWidth, notice.height);
    const Box frame{8, 8, kWidth - 16, notice.height - 16};
    canvas.Fill({0, 0, kWidth, notice.height}, kGround);
    canvas.Fill(frame, kPanel);
    canvas.Outline(frame, kBrass);
    canvas.Outline({frame.x + 4, frame.y + 4, frame.width - 8, frame.height - 8}, kBrass, 0.35F);
    // The gems sit on the corner pixels of the inner outline. That runs from x 12 for 576 pixels,
    // so its last one is 587, hence the 5 on the far side.
    for (const int x : {frame.x + 4, frame.x + frame.width - 5})
        for (const int y : {frame.y + 4, frame.y + frame.height - 5}) canvas.Gem(x, y, 3, kBrassLight);
    const int dividerY = kMargin + 44;
    canvas.Fill({kMargin, dividerY, kWidth - 2 * kMargin, 1}, kBrass, 0.7F);
    canvas.Gem(kWidth / 2, dividerY, 4, kBrassLight);

    const Box& button = notice.button;
    canvas.Fill(button, buttonHovered ? kBrass : kBrassDark);
    canvas.Outline(button, buttonHovered ? kBrassLight : kBrass);
    // Glyphs cannot be had without the fonts, so the frame and a blank button are all that is
    // painted.
    if (!notice.canWrite) return canvas;

    const auto centred = [](std::u32string_view text, Font font, int size, const Box& box) {
        // A text of 201 in a box of 600 starts at 199.5, rounded to 200. One wider than its box
        // starts left of it.
        return box.x + int(std::lround((float(box.width) - Width(text, font, size)) / 2));
    };
    const Box whole{0, 0, kWidth, notice.height};
    canvas.Write(notice.title, Font::Title, kTitleSize, centred(notice.title, Font::Title, kTitleSize, whole),
                 kMargin + 30, kBrassLight);
    for (std::size_t i = 0; i < notice.lines.size(); ++i) {
        // The 64 has to agree with `textTop` in `LayOut`, which reserved the space. The first
        // baseline is at 117, the next at 146.
        const int baseline = kMargin + 64 + int(i) * kLineHeight + kTextSize;
        canvas.Write(notice.lines[i], Font::Text, kTextSize, centred(notice.lines[i], Font::Text, kTextSize, whole),
                     baseline, kText);
    }
    const std::u32string close = U"CLOSE";
    // Capitals are taken as seven tenths of the text size, here 12 pixels, so the baseline lies
    // (46 + 12) / 2 = 29 below the button's top.
    canvas.Write(close, Font::Title, kButtonTextSize, centred(close, Font::Title, kButtonTextSize, button),
                 button.y + (button.height + kButtonTextSize * 7 / 10) / 2, kText);
    return canvas;
}

void Present(SDL_Window* window, const Canvas& canvas) {
    // A copy, because SDL takes the pixels through a pointer that is not const. The surface only
    // borrows them, so the copy must outlive it.
    Image pixels = canvas.Pixels();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels.data(), pixels.width, pixels.height, 32, pixels.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // This surface belongs to the window and must not be freed here.
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!picture || !screen) return;
    SDL_BlitSurface(picture.get(), nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window);
}

bool IsClosingKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
}

} // namespace

void ShowStartFailure(const std::string& line) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const std::string productName = Device::Current().productName;
    const Notice notice = LayOut(productName, line);
    SDL_Window* window = nullptr;
    // These drivers show the player nothing, so a window there would wait for a click or key that
    // cannot come.
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") {
        window = SDL_CreateWindow(productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  notice.height, 0);
    }
    if (!window) {
        // SDL counts the starts of a subsystem, so each way out after a successful start gives one
        // back.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    if (!notice.canWrite) SDL_SetWindowTitle(window, (productName + ": " + line).c_str());

    bool hovered = false;
    // Whether the last press was on the button. A release closes the window only if both happened
    // there, so the player can still slide off to change their mind.
    bool pressed = false;
    Present(window, Draw(notice, hovered));
    for (bool closed = false; !closed;) {
        SDL_Event event;
        // Gives 0 when waiting itself fails; the window is then closed rather than asked again
        // without end.
        if (!SDL_WaitEvent(&event)) break;
        switch (event.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_KEYDOWN: closed = IsClosingKey(event.key.keysym.sym); break;
        case SDL_MOUSEBUTTONDOWN: pressed = notice.button.Holds(event.button.x, event.button.y); break;
        case SDL_MOUSEBUTTONUP: closed = pressed && notice.button.Holds(event.button.x, event.button.y); break;
        case SDL_MOUSEMOTION:
            // Paints only when the pointer crosses the button's edge, not on each movement.
            if (hovered == notice.button.Holds(event.motion.x, event.motion.y)) break;
            hovered = !hovered;
            Present(window, Draw(notice, hovered));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Present(window, Draw(notice, hovered));
            break;
        default: break;
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace sixfold
