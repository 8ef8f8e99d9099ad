/*
 * Finds icon bodies in a mapped JSON file and turns SVG elements into pixels. The first
 * `IconShapes` call builds one `IconSet`, which notes where each body starts; `Shapes` unescapes
 * and whitens a body when it is first asked for and keeps the result. `Rasterize` does not need
 * the icon set: it wraps the elements it is given in an SVG document and has SDL_image draw it.
 */
#include "engine/widgets/vector_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/platform/folders.h"

namespace sixfold {
namespace {

/// The icon set is megabytes of `"name": {"body": "<path .../>"}`. Finding the bodies takes a few milliseconds where
/// parsing it all would take hundreds; a body is unescaped only when it is asked for. The file is mapped rather than
/// read, which spares copying all of it into memory first.
class IconSet {
public:
    IconSet() {
        const std::string path = AssetFolder() + "/icons.json";
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (file >= 0 && fstat(file, &status) == 0) {
            mapping_ = mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
            if (mapping_ != MAP_FAILED) json_ = {static_cast<const char*>(mapping_), std::size_t(status.st_size)};
        }
        // The mapping outlives the descriptor, so the file can be closed at once. An empty file
        // cannot be mapped and ends in the same exception as a missing one.
        if (file >= 0) close(file);
        if (json_.empty()) throw std::runtime_error("Cannot read the icons " + path);
        constexpr std::string_view kBodyKey = "\"body\":";
        for (auto key = json_.find(kBodyKey); key != json_.npos; key = json_.find(kBodyKey, key + 1)) {
            // In `"home": {"body": "x"}` the key is at 9. Searching back finds the quotes at 5 and
            // 0, so the name is the 4 characters from 1; the body starts at 18.
            const std::size_t nameEnd = json_.rfind('"', key - 1);
            const std::size_t nameStart = json_.rfind('"', nameEnd - 1) + 1;
            icons_[json_.substr(nameStart, nameEnd - nameStart)].start = json_.find('"', key + kBodyKey.size()) + 1;
        }
    }
    // `json_` and the names in `icons_` point into the mapping, and a copy would unmap it a second
    // time.
    IconSet(const IconSet&) = delete;
    IconSet& operator=(const IconSet&) = delete;
    ~IconSet() {
        if (mapping_ != MAP_FAILED) munmap(mapping_, json_.size());
    }

    std::string_view Shapes(std::string_view name) {
        const auto found = icons_.find(name);
        if (found == icons_.end()) {
            return {};
        }
        Icon& icon = found->second;
        // Empty means not yet unescaped. The entries stay put once the set is built, so the
        // returned view lasts as long as the set.
        if (icon.shapes.empty()) {
            icon.shapes = Whitened(StringAt(icon.start));
        }
        return icon.shapes;
    }

private:
    struct Icon {
        std::size_t start = 0;
        std::string shapes;
    };

    std::string StringAt(std::size_t at) const {
        std::string text;
        for (; json_.at(at) != '"'; ++at) {
            // An escaped quote does not end the body, because the character after a backslash is
            // taken unseen. `at` throws if the file ends first.
            text += json_[at] == '\\' ? json_.at(++at) : json_[at];
        }
        return text;
    }

    static std::string Whitened(std::string shapes) {
        constexpr std::string_view kInheritedColor = "currentColor";
        for (auto at = shapes.find(kInheritedColor); at != shapes.npos; at = shapes.find(kInheritedColor, at)) {
            shapes.replace(at, kInheritedColor.size(), "#fff");
        }
        return shapes;
    }

    void* mapping_ = MAP_FAILED;
    std::string_view json_;
    std::unordered_map<std::string_view, Icon> icons_;
};

} // namespace

std::string_view IconShapes(std::string_view name) {
    static IconSet icons;
    return icons.Shapes(name);
}

Image Rasterize(std::string_view shapes, Vec2 viewSize, int width, int height) {
    // A view 512 wide drawn 64 pixels wide is scaled by 0.125; each axis has its own factor.
    const std::string svg = fmt::format(R"svg(<svg width="{}" height="{}"><g transform="scale({} {})">{}</g></svg>)svg",
                                        width, height, float(width) / viewSize.x, float(height) / viewSize.y, shapes);
    const auto close = [](SDL_RWops* stream) { SDL_RWclose(stream); };
    // The stream reads `svg` in place, so the string must outlive it.
    const std::unique_ptr<SDL_RWops, decltype(close)> stream(SDL_RWFromConstMem(svg.data(), int(svg.size())));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadSVG_RW(stream.get()),
                                                                           &SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error(fmt::format("Cannot draw a picture: {}", IMG_GetError()));
    }
    Image image(surface->w, surface->h);
    // The surface's rows may be padded to its pitch, while the image's are packed at 4 bytes a
    // pixel.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    return image;
}

} // namespace sixfold
