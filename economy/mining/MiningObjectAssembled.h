#pragma once

#include <vector>

#include "economy/mining/MiningObject.h"

namespace MainProject {

/// One part of an assembled node: struck apart from the others, with its own health share, damage
/// steps and collider.
struct AssembledPartInfo {
    Engine::Vector3 Offset;                        ///< the part's point in the node's local space, metres
    float HealthCount = 0;                         ///< the part's health points left
    int CurrentVisualIndex = 0;                    ///< the part's step shown
    std::vector<AssembledVisualInfo> StepVisuals;  ///< the part's damage steps
    Engine::Ref<Engine::Collider> Collider;        ///< on while the part has health left; may be unset

    template <class V>
    void VisitFields(V& visit) {
        visit("Offset", Offset);
        visit("HealthCount", HealthCount);
        visit("CurrentVisualIndex", CurrentVisualIndex);
        visit("StepVisuals", StepVisuals);
        visit("Collider", Collider);
    }

    /// The part's point in world space, seen from the node's transform.
    Engine::Vector3 GetOffset(const Engine::Transform& origin) const;
};

/// A node made of several parts (a scrap heap) that are struck one at a time: each hit goes to the
/// part nearest the blow. It shows a whole look until the first part gets damaged, never comes back
/// and always shrinks away when the last health is gone.
class MiningObjectAssembled : public MiningObject {
public:
    const std::vector<AssembledPartInfo>& AssembledParts() const { return assembledParts; }
    /// The whole look is still shown.
    bool Wholed() const { return wholed; }

    Engine::Vector3 GetLookPoint(Engine::Vector3 origin) const override;
    Engine::Vector3 GetClosestCenter(Engine::Vector3 position) const override;

    template <class V>
    void VisitFields(V& visit) {
        MiningObject::VisitFields(visit);
        visit("assembledParts", assembledParts);
        visit("wholedVisual", wholedVisual);
    }

protected:
    void HealthOnOnChange(const UnitPart::HealthChangeEvent& change) override;
    void UpdateVisual() override;
    void Restore() override;
    void UpdateCollision() override;

    std::vector<AssembledPartInfo> assembledParts;
    bool wholed = false;
    Engine::Ref<Engine::SceneObject> wholedVisual;

private:
    /// The index of the part with health left nearest to `point`; -1 when none has any.
    int ClosestLivePart(Engine::Vector3 point) const;
    /// That part's point in world space, or `fallback` for -1.
    Engine::Vector3 PartPointOr(int part, Engine::Vector3 fallback) const;
};

}  // namespace MainProject
