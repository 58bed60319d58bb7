#pragma once

#include "frame/ids/IProxyId.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/IUnit.h"
#include "platform/core/Component.h"

namespace Testing {

/// A bare unit for tests and benchmarks that need something the tag registry and the unit searches
/// treat as a unit, without a body, health or team: alive, takes a new id on a pool return, and
/// available while `available` says so.
class FakeUnit : public Engine::Component, public MainProject::UnitPart::IUnit {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    int ProxyId() const override { return id; }
    void ResetInObjectsPool() override { id = MainProject::IProxyId::GetNext(); }
    void Initialize() override {}
    MainProject::InGameObjectIdProxy CurrentObjectProxy() const override {
        return MainProject::InGameObjectIdProxy(const_cast<FakeUnit&>(*this));
    }
    bool IsAlive() const override { return true; }
    MainProject::ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }
    MainProject::CarObject* CurrentCar() const override { return nullptr; }
    bool IsAvailable() const override { return available; }
    /// Made once per life, as a real unit keeps its handle, so searches do not pay for new handles.
    MainProject::UnitPart::UnitIdProxy CurrentUnitProxy() const override {
        if (handleId != id) {
            handle = MainProject::UnitPart::UnitIdProxy(const_cast<FakeUnit&>(*this));
            handleId = id;
        }
        return handle;
    }

    bool available = true;
    int id = MainProject::IProxyId::GetNext();
    MainProject::ChangeAliveEvent onChangeAlive;

private:
    mutable MainProject::UnitPart::UnitIdProxy handle;
    mutable int handleId = 0;
};

}  // namespace Testing
