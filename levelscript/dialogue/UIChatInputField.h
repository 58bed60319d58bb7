#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class InputField;
}

namespace MainProject::ChatPart {

/// The chat's input line: types a chosen reply out letter by letter, as if the player wrote it.
class UIChatInputField : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> inputField;  ///< where the letters appear
    float writeTime = 0.9f;                      ///< seconds of game time to type a whole reply, > 0

    /// Starts typing `text` from an empty line.
    void SetText(const std::string& text);
    /// Empties the line and stops typing (the component disables itself).
    void ClearText();
    /// How far the typing is, 0 to 1.
    float Percent() const { return percent; }

    void Awake() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("inputField", inputField);
        visit("writeTime", writeTime);
    }

private:
    void Show(const std::string& text);

    float currentEstimationTime = 0;
    std::string estimationString;
    float percent = 0;
};

}  // namespace MainProject::ChatPart
