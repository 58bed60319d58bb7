#pragma once

#include <unordered_set>

#include "frame/values/TokenOwner.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class CanvasGroup;
}

namespace Shared::Helpers::UI {

/// Hides a canvas group for as long as any owner wants it hidden. Each owner (a panel, a cutscene clip,
/// the debug panel, the finish board) hides and shows under its own identity, so nobody can show what
/// someone else still hides. Fades follow game time and halt during a pause.
class PanelHider : public Engine::Component {
public:
    /// Adds the owner's hide; a second hide by the same owner changes nothing, its instant flag included.
    void Hide(const Shared::TokenOwner& owner, bool instant);
    /// Takes back the owner's hide; an owner that holds none changes nothing.
    void Show(const Shared::TokenOwner& owner, bool instant);

    bool DisableInteractable() const { return disableInteractable; }
    void SetDisableInteractable(bool value);
    bool IsFullShowed() const;
    bool HasHideTokens() const { return !hideTokens.empty(); }

    void Awake() override;
    void OnEnable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("speed", speed);
        visit("startFromHiden", startFromHiden);
        visit("disableInteractable", disableInteractable);
    }

private:
    void Refresh();
    void ApplyTargetState();
    Engine::Routine ShowHideRoutine();

    float speed = 2.0f;                            ///< alpha per second of game time, > 0
    bool startFromHiden = true;                    ///< transparent from the wake on, without anyone hiding it
    bool disableInteractable = true;               ///< whether controls inside ignore the player while hidden
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  ///< the object's own group, found at the wake
    std::unordered_set<Shared::TokenOwner> hideTokens;  ///< the owners that want the group hidden
    bool instantHide = false;  ///< the instant flag of the last hide that added an owner
    bool instantShow = false;  ///< the instant flag of the last show that removed one
};

}  // namespace Shared::Helpers::UI
