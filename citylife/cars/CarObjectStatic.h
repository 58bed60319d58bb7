#pragma once

#include "citylife/cars/ICar.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/Component.h"
#include "platform/data/Template.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

/// A parked car standing in the scene until someone uses it: then it hides itself and hands out a
/// real pooled car at its place. It is no in-game object of its own (no id, no life, no driver).
class CarObjectStatic : public Engine::Component, public virtual ICar {
public:
    const TeamConfig* Team() const override { return team; }
    void SetTeam(const TeamConfig* value) override { team = value; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override;
    int ProxyId() const override { return 0; }
    InGameObjectIdProxy CurrentObjectProxy() const override { return InGameObjectIdProxy(); }
    bool IsAlive() const override { return false; }
    /// Never raised.
    ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }
    void ResetInObjectsPool() override {}
    void Initialize() override {}

    bool AllowGetIn() const override { return allowGetIn; }
    void SetAllowGetIn(bool allow) override { allowGetIn = allow; }
    UnitPart::IUnit* Driver() const override { return nullptr; }
    /// Hides the placeholder and takes a new car of `activeCarTemplate` from the level's pool at its
    /// pose (a new one on every call); null without a template.
    CarObject* GetActiveCar() override;
    void SetBrain(const BrainConfig*) override {}

    template <class V>
    void VisitFields(V& visit) {
        visit("activeCarTemplate", activeCarTemplate);
        visit("Team", team);
        visit("AllowGetIn", allowGetIn);
    }

private:
    const Engine::Template* activeCarTemplate = nullptr;  ///< a car with a `CarObject` on its root
    const TeamConfig* team = nullptr;
    ChangeAliveEvent onChangeAlive;
    bool allowGetIn = true;
};

}  // namespace MainProject
