/*
 * Copies the progress of a bound source into an image's fill amount, once on binding and again in
 * every late update.
 */
#include "levelscript/hud/widgets/FactoryProgressbar.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"

namespace MainGame::UI {

TOWNHOLD_COMPONENT(FactoryProgressbar);

void FactoryProgressbar::Init(IHasProgress* value) {
    target = value;
    Refresh();
}

void FactoryProgressbar::LateUpdate() {
    Refresh();
}

void FactoryProgressbar::Refresh() {
    const IHasProgress* progress = target.Get();
    Engine::Image* image = progressImage.Get();
    // When the source is gone, the bar keeps its last fill.
    if (progress != nullptr && image != nullptr) {
        image->SetFillAmount(progress->ProgressFactor());
    }
}

}  // namespace MainGame::UI
