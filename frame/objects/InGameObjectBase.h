#pragma once

#include <vector>

#include "frame/ids/IInGameObject.h"
#include "frame/ids/ProxyIdComponent.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

/// Component base of the things that live and die during play (units, cars, burning objects). It
/// gives each pool life its handle, keeps its tags in the level's registry while enabled and while
/// alive, turns alive when initialised (placed in the scene or taken from the pool) and dead when
/// given back to the pool. Kinds store their own team, add their own start of life in
/// `InitializeImpl`, and call these hooks within their own overrides.
class InGameObjectBase : public ProxyIdComponent, public virtual IInGameObject {
public:
    /// Ends the life: dead, `OnChangeAlive(false)` heard by every handle of this life, a new id (the
    /// handles go empty), no handle, every tag dropped.
    void ResetInObjectsPool() override;

    InGameObjectIdProxy CurrentObjectProxy() const override { return currentObjectProxy; }
    bool IsAlive() const override { return isAlive; }
    ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }
    Engine::SceneObject& sceneObject() const override;
    Engine::Transform& transform() const override;

    /// Starts a life once: alive, the kind's own start, alive tags, `OnChangeAlive(true)`. Later calls
    /// within the same life do nothing.
    void Initialize() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("aliveTags", aliveTags);
        visit("activeTags", activeTags);
    }

protected:
    /// The kind's own start of life; empty here.
    virtual void InitializeImpl() {}

private:
    std::vector<const ObjectTag*> aliveTags;   // held while alive
    std::vector<const ObjectTag*> activeTags;  // held while enabled
    bool initialized = false;
    InGameObjectIdProxy currentObjectProxy;
    bool isAlive = false;
    ChangeAliveEvent onChangeAlive;
};

}  // namespace MainProject
