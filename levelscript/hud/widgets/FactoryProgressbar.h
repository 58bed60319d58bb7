#pragma once

#include "levelscript/hud/widgets/IHasProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
}

namespace MainGame::UI {

/// A bar pinned over a factory that fills with its work. The factory is held weakly: the bar may step
/// once more after its factory is gone, before the info layer drops it.
class FactoryProgressbar : public Engine::Component {
public:
    /// Binds the bar and fills it at once.
    void Init(IHasProgress* target);

    void LateUpdate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("progressImage", progressImage);
    }

private:
    void Refresh();

    Engine::Ref<Engine::Image> progressImage;  ///< filled image
    Engine::Ref<IHasProgress> target;
};

}  // namespace MainGame::UI
