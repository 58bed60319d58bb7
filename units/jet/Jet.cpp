/*
 * Shows a moving stretch of a mesh bent along a two-node spline. SetUp finds or makes the child
 * that renders it and binds the bender to the spline. After that, Update moves the two visible
 * fractions by the active flag, refits the spline to the start and end points and hands the
 * resulting interval to the bender. The fractions and the state outlive a disable, so an enabled
 * jet goes on where it stopped.
 */
#include "units/jet/Jet.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBender.h"
#include "platform/render/Renderer.h"
#include "platform/render/Spline.h"

namespace Shared::JetPart {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Offsets shorter than this count as no direction, which keeps DirectionOrZero from dividing by
// zero when start and end coincide.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
constexpr float NODE_TURN_DEGREES = 0.1f;     // smaller turns leave a node (and the bent mesh) alone
constexpr float NODE_MOVE_DISTANCE = 0.001f;  // smaller moves leave a node alone
constexpr float MIN_SPEED_LENGTH = 0.1f;      // shorter splines grow as if they were this long
constexpr float MIN_VISIBLE = 0.01f;          // the least visible stretch, fraction of the spline
constexpr float MAX_START = 0.9f;             // the visible start never passes it
constexpr const char* COLOR_PROPERTY = "_BaseColor";

Engine::Transform* TransformOf(const Engine::Ref<Engine::SceneObject>& object) {
    Engine::SceneObject* found = object.Get();
    return found != nullptr ? &found->GetTransform() : nullptr;
}

Vector3 DirectionOrZero(Vector3 offset) {
    const float length = offset.Magnitude();
    return length < MIN_DIRECTION_LENGTH ? Vector3::Zero() : offset / length;
}

bool SameColor(Engine::Color a, Engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TOWNHOLD_COMPONENT(Jet);

void Jet::SetIsActive(bool value) {
    if (value == isActive) {
        return;
    }
    // Stored before the event, so a listener that asks IsActive gets the new value. The stream
    // itself reacts in the next UpdateValues.
    isActive = value;
    OnIsActiveChange.Raise(value);
}

Engine::Transform* Jet::StartPoint() const {
    return TransformOf(startPoint);
}

void Jet::SetStartPoint(Engine::Transform* value) {
    startPoint = value != nullptr ? &value->GetObject() : nullptr;
}

Engine::Transform* Jet::EndPoint() const {
    return TransformOf(endPoint);
}

void Jet::SetEndPoint(Engine::Transform* value) {
    endPoint = value != nullptr ? &value->GetObject() : nullptr;
}

Vector3 Jet::EndPosition() const {
    if (const Engine::Transform* end = EndPoint()) {
        return end->Position();
    }
    const Engine::Spline* curve = spline.Get();
    if (curve != nullptr && curve->NodeCount() == 2) {
        // Node positions are local to the jet, hence the conversion to world space.
        return GetTransform().TransformPoint(curve->Nodes()[1].Position);
    }
    return GetTransform().Position();
}

void Jet::SetColor(Engine::Color value) {
    if (SameColor(value, currentColor)) {
        return;
    }
    currentColor = value;
    if (Engine::MeshRenderer* renderer = meshRenderer.Get()) {
        if (Engine::Material* own = renderer->FirstMaterial()) {
            own->SetColor(COLOR_PROPERTY, value);
        }
    }
    OnColorChange.Raise(value);
}

Engine::MeshRenderer* Jet::MeshRenderer() const {
    return meshRenderer.Get();
}

Engine::MeshBender* Jet::MeshBender() const {
    return meshBender.Get();
}

void Jet::OnEnable() {
    SetUp();
}

void Jet::SetUp() {
    // SetUp runs on every enable, so the child made by an earlier one is looked for first instead
    // of adding a second.
    Engine::Transform* child = GetTransform().Find(GENERATED_NAME);
    Engine::SceneObject* shown = child != nullptr ? &child->GetObject() : nullptr;
    if (shown == nullptr) {
        shown = &Engine::SceneObject::Create(GENERATED_NAME, &GetTransform());
        shown->AddComponent<Engine::MeshFilter>();
        shown->AddComponent<Engine::MeshRenderer>();
        shown->AddComponent<Engine::MeshBender>();
    }
    generated = shown;
    meshBender = &shown->GetOrAddComponent<Engine::MeshBender>();
    meshRenderer = &shown->GetOrAddComponent<Engine::MeshRenderer>();

    Engine::MeshRenderer& renderer = *meshRenderer.Get();
    renderer.SortingOrder = rendererSortingOrder;
    renderer.SetSharedMaterial(material);
    // Each enable takes the colour from the shared material again, without raising OnColorChange;
    // a colour set through SetColor has to be set anew afterwards.
    currentColor = material != nullptr ? material->MainColor() : Engine::Color::White();

    spline = GetComponent<Engine::Spline>();
    if (Engine::Spline* curve = spline.Get(); curve != nullptr && curve->NodeCount() > 0) {
        curve->SetNodeScale(0, {startScale, startScale});
    }

    Engine::MeshBender& bender = *meshBender.Get();
    bender.SetSource(mesh, Engine::Quaternion::Euler(rotation), scale);
    bender.SetMode(Engine::MeshBender::FillingMode::StretchToInterval);
    // An empty interval for now: UpdateBender sets the real one from the fractions.
    bender.SetInterval(spline.Get(), 0, 0);

    ShowRenderer(currentState != State::None);
    // Forced, so the nodes are written even where they lie within the tolerances.
    UpdateSpline(true);
}

void Jet::Update() {
    // The order matters: the bender turns the fractions into lengths, so it needs both the new
    // fractions and the refitted spline. The growth step still uses the length from before the
    // refit.
    UpdateValues();
    UpdateSpline(false);
    UpdateBender();
}

void Jet::ShowRenderer(bool shown) {
    if (Engine::MeshRenderer* renderer = meshRenderer.Get()) {
        renderer->SetEnabled(shown);
    }
}

void Jet::UpdateValues() {
    const Engine::Spline* curve = spline.Get();
    const float length = curve != nullptr ? curve->Length() : 0.0f;
    float step = speed * Engine::Time::DeltaTime();
    if (useRealWorldSpeed) {
        // Turns units into a fraction of the spline. At speed 10 and a frame of 0.02 s the step is
        // 0.2 units, which on a spline 5 long is 0.04.
        step /= Mathf::Max(length, MIN_SPEED_LENGTH);
    }

    if (isActive) {
        if (currentState == State::GrowUp) {
            factorEnd += step;
        } else {
            // Switched on, also while running out: the stream starts over at the nozzle.
            currentState = State::GrowUp;
            factorStart = 0;
            factorEnd = minSizeFactor;
            ShowRenderer(true);
        }
    } else if (currentState != State::None) {
        currentState = State::GrowDown;
        // Both ends move on, so the stretch keeps its size until its end is capped at 1, then
        // shrinks from behind. From 0 and 0.4 at 1 fraction per second, the end arrives after 0.6
        // s; with a minSizeFactor of 0.1 the stream is gone after about 0.9 s.
        factorStart += step;
        factorEnd += step;
        if (factorStart >= 1.0f - minSizeFactor) {
            currentState = State::None;
            ShowRenderer(false);
        }
    }

    // The start gives way to the end first, then the end to the corrected start, so at least
    // MIN_VISIBLE lies between them. Values of 0 and 0 become 0 and 0.01; 0.95 and 1.2 become 0.9
    // and 1.
    factorStart = Mathf::Clamp(Mathf::Min(factorStart, factorEnd - MIN_VISIBLE), 0.0f, MAX_START);
    factorEnd = Mathf::Clamp(Mathf::Max(factorEnd, factorStart + MIN_VISIBLE), MIN_VISIBLE, MAX_END);
}

void Jet::UpdateSpline(bool force) {
    Engine::Spline* curve = spline.Get();
    const Engine::Transform* start = StartPoint();
    const Engine::Transform* end = EndPoint();
    if (curve == nullptr || curve->NodeCount() < 2 || start == nullptr || end == nullptr) {
        return;
    }
    const Engine::Transform& self = GetTransform();
    const Vector3 startPosition = start->Position();
    const Vector3 endPosition = end->Position();
    // The handles grow with the distance, so the curve keeps its shape at any range: points 10
    // apart get a bend of 4.
    const float bend = 0.4f * Vector3::Distance(startPosition, endPosition);
    const Vector3 dir = DirectionOrZero(endPosition - startPosition);

    const Vector3 startLocal = self.InverseTransformPoint(startPosition);
    // A node's direction is a point, not a vector: the node's position plus the handle.
    const Vector3 startDirection = startLocal + self.InverseTransformDirection(start->Up()) * bend;
    const Vector3 arrivalUp = useEndPointUp ? end->Up() : Vector3::Up();
    const Vector3 endLocal = self.InverseTransformPoint(endPosition);
    // The handle lies below and a little beyond the end, so the stream comes down onto it. With
    // the end 10 ahead at the same height, world up and an unrotated, unscaled jet, it is 4 below
    // and 1 past the end.
    const Vector3 endDirection = endLocal - self.InverseTransformDirection(arrivalUp - dir * 0.25f) * bend;

    // Rewrites a node when its position, handle direction or up has changed beyond the tolerances,
    // and then sets all three together. Handles are compared by angle, so a change in their length
    // alone does not count.
    const auto rewrite = [&](int index, Vector3 position, Vector3 direction, Vector3 up) {
        const Engine::SplineNode& node = curve->Nodes()[static_cast<size_t>(index)];
        const bool changed =
            force ||
            Vector3::Angle(node.Direction - node.Position, direction - position) > NODE_TURN_DEGREES ||
            Vector3::Distance(node.Position, position) > NODE_MOVE_DISTANCE ||
            Vector3::Angle(node.Up, up) > NODE_TURN_DEGREES;
        if (!changed) {
            return;
        }
        curve->SetNodePosition(index, position);
        curve->SetNodeDirection(index, direction);
        curve->SetNodeUp(index, up);
    };
    rewrite(0, startLocal, startDirection, start->Up());
    rewrite(1, endLocal, endDirection, end->Up());
}

void Jet::UpdateBender() {
    Engine::MeshBender* bender = meshBender.Get();
    if (generated.Get() == nullptr || bender == nullptr) {
        return;
    }
    const Engine::Spline* curve = spline.Get();
    const float length = curve != nullptr ? curve->Length() : 0.0f;
    // The bender takes distances along the spline: fractions 0.2 and 0.6 of a length of 5 give the
    // interval 1 to 3. Without a spline both are 0.
    bender->SetInterval(spline.Get(), length * factorStart, length * factorEnd);
    bender->ComputeIfNeeded();
}

}  // namespace Shared::JetPart
