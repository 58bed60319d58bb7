/*
 * Checks how TextFonts picks a baked size, what it does when the typeface file cannot be used, and
 * which glyphs a good load bakes. Load fills the font atlas of the current Dear ImGui context, and
 * ForSize then hands out fonts from it, so a context must exist first. The log capture shows
 * whether a load complained.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/TextFonts.h"
#include "platform/storage/Files.h"

namespace Engine {
namespace {

TEST(TextFontsNearest, EachTextTakesTheNearestBakedSize) {
    struct Case {
        float pixels;
        float baked;
    };
    // Baked: 16, 24, 32, 48, 64; a tie takes the larger size, which shrinks more cleanly.
    const std::vector<Case> cases = {{1, 16},  {16, 16}, {19.9f, 16}, {20, 24}, {29, 32},
                                     {40, 48}, {47, 48}, {57, 64},    {500, 64}};
    // 19.9 is 3.9 away from 16 and 4.1 from 24, so it stays at 16, while 20 is 4 from both and
    // goes up. 1 and 500 lie outside the baked range and get its ends.
    for (const Case& c : cases) {
        EXPECT_EQ(TextFonts::SIZES[TextFonts::NearestSize(c.pixels)], c.baked) << c.pixels << " px";
    }
}

/// A Dear ImGui context of its own: the atlas bakes on the processor, no window needed.
class TextFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        // Released while the context still exists, because DestroyContext frees the atlas and the
        // fonts in it.
        TextFonts::Release();
        ImGui::DestroyContext();
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
    }
};

TEST_F(TextFontsTest, WithoutAUsableFileTheBuiltInFontDrawsWithOneLine) {
    // The process id keeps test processes running side by side from sharing this file.
    const std::filesystem::path notAFont =
        std::filesystem::temp_directory_path() / ("townhold-not-a-font-" + std::to_string(::getpid()));
    ASSERT_TRUE(Files::WriteText(notAFont, "<html>not a typeface</html>"));
    for (const std::filesystem::path& file :
         {std::filesystem::path("/nonexistent/DejaVuSans.ttf"), notAFont}) {
        SCOPED_TRACE(file.string());
        // Cleared each round, so the single line expected below belongs to this load.
        Log::ClearCapture();
        EXPECT_FALSE(TextFonts::Load(file));
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find(file.string()), std::string::npos);
        ImFont* font = TextFonts::ForSize(30);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font, ImGui::GetIO().Fonts->Fonts[0]) << "the built-in font";
        EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
    }
    std::filesystem::remove(notAFont);
}

TEST_F(TextFontsTest, TheTypefaceIsBakedAtEverySizeWithCyrillic) {
    if (!std::filesystem::exists(TextFonts::DEFAULT_FILE)) {
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    ASSERT_TRUE(TextFonts::Load());
    EXPECT_TRUE(Log::Captured().empty());
    for (const float size : TextFonts::SIZES) {
        ImFont* font = TextFonts::ForSize(size);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FontSize, size);
        // The plain FindGlyph would return the fallback glyph for a missing letter and hide the
        // gap; this lookup returns null instead.
        EXPECT_NE(font->FindGlyphNoFallback(u'Ж'), nullptr) << size;
        EXPECT_NE(font->FindGlyphNoFallback(u'é'), nullptr) << size;
    }
    // A size between two baked ones must still get the loaded typeface (30 is nearest to 32), not
    // the built-in font at index 0.
    EXPECT_NE(TextFonts::ForSize(30), ImGui::GetIO().Fonts->Fonts[0]);
}

}  // namespace
}  // namespace Engine
