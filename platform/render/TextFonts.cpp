/*
 * Bakes one typeface at several sizes into the ImGui font atlas and picks the baked size nearest
 * to a requested one. Load() fills a single static state, which ForSize() reads and Release()
 * resets. The built-in font is added first, so texts still have a font when the file is
 * unreadable, of the wrong kind or fails to bake. Load() belongs between frames, since ImGui locks
 * the atlas during one.
 */
#include "platform/render/TextFonts.h"

#include <imgui.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Engine {
namespace {

constexpr size_t SIZE_COUNT = std::size(TextFonts::SIZES);

struct FontState {
    std::string bytes;  // the typeface file; the atlas reads it in place
    ImFont* builtIn = nullptr;
    std::array<ImFont*, SIZE_COUNT> sized{};
    bool loaded = false;
};

FontState& State() {
    static FontState state;
    return state;
}

/// The tags a TrueType or OpenType file starts with. The atlas asserts on anything else.
bool LooksLikeTypeface(std::string_view bytes) {
    if (bytes.size() < 12) {
        return false;
    }
    const std::string_view tag = bytes.substr(0, 4);
    // The explicit length of 4 matters for tags with zero bytes: without it the view would end at
    // the first zero.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "typ1" ||
           tag == std::string_view("1\0\0\0", 4);
}

bool Fail(const std::filesystem::path& file, const std::string& why) {
    Log::Error("[Viewer] No typeface from " + file.string() + " (" + why +
               "); texts use the built-in bitmap font");
    return false;
}

}  // namespace

bool TextFonts::Load(const std::filesystem::path& file) {
    FontState& state = State();
    state = FontState{};
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    state.builtIn = atlas.AddFontDefault();

    Files::ReadResult read = Files::ReadBounded(file, MAX_FILE_BYTES);
    if (read.status != Files::ReadStatus::Read) {
        atlas.Build();
        return Fail(file, read.reason.empty() ? "not read" : read.reason);
    }
    if (!LooksLikeTypeface(read.text)) {
        atlas.Build();
        return Fail(file, "not a TrueType or OpenType file");
    }
    state.bytes = std::move(read.text);
    ImFontConfig config;
    // The string in the state keeps ownership; otherwise the atlas would also free this memory.
    config.FontDataOwnedByAtlas = false;
    // Each text is drawn near a baked size, so sub-pixel oversampling would only grow the atlas.
    config.OversampleH = 1;
    config.OversampleV = 1;
    for (size_t index = 0; index < SIZE_COUNT; ++index) {
        state.sized[index] =
            atlas.AddFontFromMemoryTTF(state.bytes.data(), static_cast<int>(state.bytes.size()), SIZES[index],
                                       &config, atlas.GetGlyphRangesCyrillic());
    }
    if (!atlas.Build()) {
        // The atlas is cleared before the state, because its font entries point into the bytes
        // that the reset frees. The clear also destroys the old built-in font, so a new one is
        // added.
        atlas.Clear();
        state = FontState{};
        state.builtIn = atlas.AddFontDefault();
        atlas.Build();
        return Fail(file, "the font could not be baked");
    }
    state.loaded = true;
    return true;
}

size_t TextFonts::NearestSize(float pixels) {
    size_t best = 0;
    for (size_t index = 1; index < SIZE_COUNT; ++index) {
        // A tie goes to the later entry: 20 between an earlier 16 and a later 24 picks 24.
        if (std::abs(SIZES[index] - pixels) <= std::abs(SIZES[best] - pixels)) {
            best = index;
        }
    }
    return best;
}

ImFont* TextFonts::ForSize(float pixels) {
    const FontState& state = State();
    return state.loaded ? state.sized[NearestSize(pixels)] : state.builtIn;
}

// Leaves the atlas alone; ForSize() returns null from here until the next Load().
void TextFonts::Release() {
    State() = FontState{};
}

}  // namespace Engine
