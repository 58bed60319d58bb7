#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

struct ImFont;

namespace Engine {

/// The typeface the window draws texts with: DejaVu Sans baked by Dear ImGui's font atlas at a few pixel
/// sizes, Latin and Cyrillic, each text drawn with the size nearest its own. Without the font file the
/// texts use Dear ImGui's built-in bitmap font, scaled, as before.
class TextFonts {
public:
    /// Where Debian's fonts-dejavu-core package puts the typeface.
    static constexpr const char* DEFAULT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Pixel sizes baked, ascending: the HUD's texts run from about 16 to 64 pixels on a phone screen.
    static constexpr float SIZES[] = {16, 24, 32, 48, 64};
    /// A typeface file larger than this is not read.
    static constexpr size_t MAX_FILE_BYTES = size_t{8} << 20;

    /// Adds the fonts to the current Dear ImGui context's atlas and builds it: the built-in font first
    /// (the debug windows keep it), then the typeface at every size. False, with one error line, when
    /// the file is missing, too large or no font; the built-in one then draws the texts.
    static bool Load(const std::filesystem::path& file = DEFAULT_FILE);
    /// The baked font for a text of `pixels` height: the nearest size (the larger of two as near), or the
    /// built-in one when the typeface did not load. Null before `Load`.
    static ImFont* ForSize(float pixels);
    /// Index into `SIZES` of the size nearest `pixels`.
    static size_t NearestSize(float pixels);
    /// Forgets the fonts (the atlas goes with its context).
    static void Release();
};

}  // namespace Engine
