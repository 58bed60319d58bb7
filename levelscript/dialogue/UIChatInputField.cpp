/*
 * Types a text into an input field over a set time. Setting a text restarts the clock and enables
 * the component; each update then turns the elapsed time into a fraction, the fraction into a
 * letter count and the count into the prefix to show.
 */
#include "levelscript/dialogue/UIChatInputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/InputField.h"

namespace MainProject::ChatPart {
namespace {

bool IsContinuationByte(char byte) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits. For the bytes C3 A9,
    // C3 masks to C0 and counts as a letter, while A9 masks to 80 and does not.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Letters, not bytes, so a typed reply never shows half a character.
size_t LetterCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string FirstLetters(const std::string& text, size_t letters) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size(); ++at) {
        // Stops at the first byte of the letter after the last wanted one, so no letter is cut.
        // One letter of C3 A9 61 stops at index 2 and keeps both bytes.
        if (!IsContinuationByte(text[at]) && seen++ == letters) {
            break;
        }
    }
    return text.substr(0, at);
}

}  // namespace

TOWNHOLD_COMPONENT(UIChatInputField);

void UIChatInputField::SetText(const std::string& text) {
    estimationString = text;
    Show(std::string());
    currentEstimationTime = 0;
    percent = 0;
    SetEnabled(true);
}

void UIChatInputField::ClearText() {
    Show(std::string());
    SetEnabled(false);
}

void UIChatInputField::Awake() {
    ClearText();
}

void UIChatInputField::Update() {
    currentEstimationTime += Engine::Time::DeltaTime();
    // A zero or negative write time types the whole reply at once rather than dividing by it.
    percent = writeTime > 0 ? std::clamp(currentEstimationTime / writeTime, 0.0f, 1.0f) : 1.0f;
    // Rounded down: 10 letters at half the write time show 5, and the last appears only when the
    // fraction reaches 1.
    const auto shown =
        static_cast<size_t>(std::floor(percent * static_cast<float>(LetterCount(estimationString))));
    Show(FirstLetters(estimationString, shown));
}

void UIChatInputField::Show(const std::string& text) {
    // Updates that add no letter leave the field alone.
    if (inputField && inputField->GetText() != text) {
        inputField->SetText(text);
    }
}

}  // namespace MainProject::ChatPart
