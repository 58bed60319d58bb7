/*
 * Aims the nozzle and keeps a jet flowing on each update, using the start and stop calls of the
 * base class. A flowing jet is not recoloured: when its colour differs from the wanted one it is
 * stopped, and another jet is started and coloured.
 */
#include "units/jet/JetBlasterExample.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Shared::JetPart {

namespace {

// Squared colour distance under which the flowing jet already has the wanted colour.
constexpr float SAME_COLOR_SQR = 0.0000000001f;

// Alpha counts like the other channels. A difference of 0.1 in one channel alone gives 0.01.
float SqrDifference(Engine::Color a, Engine::Color b) {
    const Engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

TOWNHOLD_COMPONENT(JetBlasterExample);

void JetBlasterExample::Update() {
    if (!autoActive && !Engine::Input::GetKey(Engine::KeyCode::Space)) {
        StopJet();
        return;
    }
    Engine::SceneObject* end = endPoint.Get();
    Engine::Transform* nozzle = JetStartPoint();
    // Without an end or a nozzle nothing new starts, but a jet that already flows is left as it
    // is.
    if (end == nullptr || nozzle == nullptr) {
        return;
    }
    const Engine::Vector3 start = nozzle->Position();
    const Engine::Vector3 target = end->GetTransform().Position();
    // For a level end 10 units away the aim point lies 5 units above it, which tilts the nozzle
    // about 27 degrees upward.
    const float distance = Engine::Vector3::Distance(start, target);
    // Aimed above the end, so the stream arcs onto it.
    nozzle->SetUp(target + Engine::Vector3::Up() * (distance * 0.5f) - start);
    ActivateJet(&end->GetTransform());
    Jet* jet = ActiveJet();
    if (jet != nullptr && SqrDifference(jet->Color(), jetColor) >= SAME_COLOR_SQR) {
        StopJet();
        ActivateJet(&end->GetTransform());
        if (Jet* fresh = ActiveJet()) {
            // Coloured at once, so the next update finds a match and does not swap jets again.
            fresh->SetColor(jetColor);
        }
    }
}

}  // namespace Shared::JetPart
