/*
 * Shows an emotion over a unit in two independent parts, a picture through the level's emoji
 * service and a sound through the unit's receiver. The handle form checks availability and then
 * defers to the unit form.
 */
#include "units/actions/EmotionExtensions.h"

#include "frame/context/InGameContext.h"
#include "frame/sound/receivers/ISoundEventReceiverOvner.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/units/IUnit.h"
#include "frame/units/UnitIdProxy.h"
#include "levelscript/emoji/EmojiController.h"
#include "platform/core/SceneObject.h"
#include "units/actions/EmotionConfig.h"

namespace MainProject::UnitPart {

void EmotionExtensions::PlayEmotion(IUnit* unit, const EmotionConfig* config) {
    if (unit == nullptr || config == nullptr) {
        return;
    }
    EmojiController* emoji =
        InGameContext::Current != nullptr ? InGameContext::Current->EmojiController.get() : nullptr;
    if (emoji != nullptr) {
        // The texture wins: with both a texture and an emoji type set, only the texture pops.
        if (config->EmojiTexture != nullptr) {
            emoji->PopEmoji(config->EmojiTexture, &unit->transform(), true);
        } else if (config->Emoji != EmojiType::NaN) {
            emoji->PopEmoji(config->Emoji, &unit->transform(), true);
        }
    }
    // Reached without an emoji service too, so the sound doesn't depend on the picture.
    if (config->Sound == nullptr) {
        return;
    }
    const auto* owner = unit->sceneObject().GetComponent<SoundPart::ISoundEventReceiverOvner>();
    // An owner may exist and still have no receiver, so both are checked.
    if (SoundPart::SoundEventReceiver* receiver = owner != nullptr ? owner->SoundEventReceiver() : nullptr) {
        receiver->Play(config->Sound);
    }
}

void EmotionExtensions::PlayEmotion(const UnitIdProxy& handle, const EmotionConfig* config) {
    if (!handle.IsNull() && handle.IsAvailable()) {
        PlayEmotion(handle.Value(), config);
    }
}

}  // namespace MainProject::UnitPart
