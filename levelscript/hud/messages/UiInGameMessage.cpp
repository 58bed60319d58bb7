/*
 * Slides a message in from the left, holds it there, slides it out again and then tells the
 * caller. `Show` places the rectangle out of view and hands the rest to one tween sequence, which
 * calls `endCallback` with this message when it completes.
 */
#include "levelscript/hud/messages/UiInGameMessage.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace MainProject::UiPart {
namespace {

// Both functions run on later frames, so they hold their own copies of the reference and check it
// each time: a lost rectangle reads as the zero vector, and writes to it are skipped.
Engine::TweenHandle MoveAnchored(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 to) {
    return Engine::Tweens::To([rect] { return rect ? rect->AnchoredPosition() : Engine::Vector2(); },
                              [rect](Engine::Vector2 value) {
                                  if (rect) {
                                      rect->SetAnchoredPosition(value);
                                  }
                              },
                              to, UiInGameMessage::MOVE_DURATION, rect.Get());
}

}  // namespace

TOWNHOLD_COMPONENT(UiInGameMessage);

void UiInGameMessage::Show(std::function<void(UiInGameMessage*)> endCallback) {
    Engine::RectTransform* rect = moveRoot.Get();
    if (rect == nullptr) {
        // Nothing to slide: the message is over at once rather than left on screen for good.
        Engine::Log::Error("UiInGameMessage: no moveRoot! " + GetObject().Name());
        // Runs inside `Show` itself, so the caller must be ready for the end of the message before
        // `Show` returns.
        if (endCallback) {
            endCallback(this);
        }
        return;
    }
    Engine::Tweens::Complete(rect);
    // Must come before the width is read: a width left from an earlier, shorter text would give
    // too small a distance and leave part of the message in view.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // A width of 300 gives -(HIDDEN_MARGIN + 300), so a wider message starts further left. The
    // same value is the goal of the slide out.
    const float hiddenX = -HIDDEN_MARGIN - rect->Rect().width;
    rect->GetTransform().SetLocalPosition(Engine::Vector3(hiddenX, 0.0f, 0.0f));

    // If the message is destroyed before the sequence completes, the callback is not called at
    // all, so a caller that waits for it must handle that case itself.
    const Engine::Ref<UiInGameMessage> self(this);
    Engine::Tweens::Sequence()
        .Append(MoveAnchored(moveRoot, Engine::Vector2(SHOWN_X, 0.0f)))
        .AppendInterval(HOLD_DURATION)
        .Append(MoveAnchored(moveRoot, Engine::Vector2(hiddenX, 0.0f)))
        .SetUpdate(true)
        .OnComplete([self, callback = std::move(endCallback)] {
            if (UiInGameMessage* message = self.Get(); message != nullptr && callback) {
                callback(message);
            }
        });
}

}  // namespace MainProject::UiPart
