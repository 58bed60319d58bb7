#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Material;
class Mesh;
class MeshBender;
class MeshRenderer;
class SceneObject;
class Spline;
class Transform;
}  // namespace Engine

namespace Shared::JetPart {

/// A stream of liquid from a start point (a nozzle) to an end point: its mesh is bent along the
/// two-node spline on the same object, and only a stretch of it shows. Switched on, the stretch grows
/// from the nozzle to the end; switched off, it leaves the nozzle and runs out at the end.
class Jet : public Engine::Component {
public:
    enum class State {
        None = 0,
        GrowUp = 10,    ///< active: the stream reaches further toward the end
        GrowDown = 20,  ///< switched off: the stream runs out at the end
    };

    /// The largest visible fraction of the spline.
    static constexpr float MAX_END = 1;
    /// Name of the child that shows the bent mesh.
    static constexpr const char* GENERATED_NAME = "Generated Jet";

    bool IsActive() const { return isActive; }
    /// A changed value is stored and raised through `OnIsActiveChange`.
    void SetIsActive(bool value);
    bool IsInProgress() const { return currentState != State::None; }
    bool EndIsFilled() const { return currentState != State::None && factorEnd >= 0.99f; }

    Engine::Transform* StartPoint() const;
    void SetStartPoint(Engine::Transform* value);
    Engine::Transform* EndPoint() const;
    /// Null clears it: the spline keeps its last shape.
    void SetEndPoint(Engine::Transform* value);
    /// The end point's position; without one the second node in world space, else the jet's position.
    Engine::Vector3 EndPosition() const;

    Engine::Color Color() const { return currentColor; }
    /// A value equal per channel is ignored; else the renderer's own material takes it and
    /// `OnColorChange` is raised.
    void SetColor(Engine::Color value);

    State CurrentState() const { return currentState; }
    float FactorStart() const { return factorStart; }  ///< visible start, fraction of the spline's length
    float FactorEnd() const { return factorEnd; }      ///< visible end, fraction of the spline's length
    Engine::MeshRenderer* MeshRenderer() const;
    Engine::MeshBender* MeshBender() const;

    Engine::Event<bool> OnIsActiveChange;
    Engine::Event<Engine::Color> OnColorChange;

    void OnEnable() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("mesh", mesh);
        visit("material", material);
        visit("rendererSortingOrder", rendererSortingOrder);
        visit("rotation", rotation);
        visit("scale", scale);
        visit("startPoint", startPoint);
        visit("endPoint", endPoint);
        visit("useEndPointUp", useEndPointUp);
        visit("minSizeFactor", minSizeFactor);
        visit("startScale", startScale);
        visit("useRealWorldSpeed", useRealWorldSpeed);
        visit("speed", speed);
    }

private:
    void SetUp();
    void UpdateValues();
    void UpdateSpline(bool force);
    void UpdateBender();
    void ShowRenderer(bool shown);

    const Engine::Mesh* mesh = nullptr;          // the stream's source mesh, running along its z axis
    const Engine::Material* material = nullptr;  // the stream's material
    int rendererSortingOrder = 0;                // draw order among transparent renderers
    Engine::Vector3 rotation;                    // Euler degrees applied to the source mesh
    Engine::Vector3 scale{1, 1, 1};              // applied to the source mesh
    bool useEndPointUp = false;      // the stream arrives along the end point's up axis instead of world up
    float minSizeFactor = 0.1f;      // fraction of the spline the stream shows when it starts, [0, 1)
    float startScale = 1;            // cross-section scale at the nozzle, >= 0
    bool useRealWorldSpeed = false;  // `speed` in units per second instead of fractions per second
    float speed = 1;                 // growth speed, > 0
    Engine::Ref<Engine::SceneObject> startPoint;
    Engine::Ref<Engine::SceneObject> endPoint;
    Engine::Ref<Engine::Spline> spline;
    Engine::Ref<Engine::SceneObject> generated;
    Engine::Ref<Engine::MeshBender> meshBender;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    State currentState = State::None;
    float factorStart = 0;
    float factorEnd = 0;
    bool isActive = false;
    Engine::Color currentColor = Engine::Color::White();
};

}  // namespace Shared::JetPart
