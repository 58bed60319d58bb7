#include "platform/ui/graphics/Text.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Text);

namespace {

constexpr float CHARACTER_WIDTH = 0.5f;  // of the font size

struct Measure {
    int longestLine = 0;  // characters
    int lines = 0;
};

Measure MeasureText(const std::string& text) {
    Measure measure;
    if (text.empty()) {
        return measure;
    }
    measure.lines = 1;
    int current = 0;
    for (const char byte : text) {
        if (byte == '\n') {
            ++measure.lines;
            current = 0;
            continue;
        }
        // Continuation bytes of UTF-8 start with 10: one character is counted at its first byte only.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++current;
            measure.longestLine = std::max(measure.longestLine, current);
        }
    }
    return measure;
}

}  // namespace

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        ++textVersion;
    }
}

void Text::AddLayoutInputs(LayoutInputs& inputs) const {
    inputs.Add(textVersion);
    inputs.Add(static_cast<uint64_t>(text.size()));  // catches a text read into the field after it was set
    inputs.Add(FontSize);
}

float Text::PreferredWidth() const {
    return static_cast<float>(MeasureText(text).longestLine) * FontSize * CHARACTER_WIDTH;
}

float Text::PreferredHeight() const {
    return static_cast<float>(MeasureText(text).lines) * FontSize;
}

LayoutSizes Text::LayoutSizesAlong(RectAxis axis) const {
    LayoutSizes sizes;
    sizes.Min = 0.0f;
    sizes.Preferred = axis == RectAxis::Horizontal ? PreferredWidth() : PreferredHeight();
    return sizes;
}

}  // namespace Engine
