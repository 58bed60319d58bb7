/*
 * Finds an emoji's picture, takes an object made from the one shared template out of a particle
 * pool and puts the picture on it. Both public overloads end in the same private template method
 * and differ only in the change they hand it. The counter rises only once the pool has given an
 * object.
 */
#include "levelscript/emoji/EmojiController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "levelscript/emoji/AllEmojiesConfig.h"
#include "levelscript/emoji/EmojiVisualChanger.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/ParticleSystem.h"

namespace MainProject {

// The table is read once, here, so the game config must be in place before the controller is made;
// otherwise no emoji pops.
EmojiController::EmojiController()
    : emojiesConfig(Game::GameConfig != nullptr ? Game::GameConfig->EmojiesConfig : nullptr) {}

template <class Change>
Engine::ParticleSystem* EmojiController::Pop(Engine::Transform* root, bool withAutoPush, Change change) {
    if (emojiesConfig == nullptr || emojiesConfig->DefaultEmojiTemplate == nullptr) {
        return nullptr;
    }
    Shared::ParticlesPool* pool =
        InGameContext::Current != nullptr ? InGameContext::Current->ParticlesPool.Get() : nullptr;
    // The level's own pool comes first; the shared instance serves when there is no level context
    // or it has no pool.
    if (pool == nullptr) {
        pool = &Shared::ParticlesPool::GetInstance();
    }
    Engine::SceneObject* popped = pool->Pop(emojiesConfig->DefaultEmojiTemplate, root, Engine::Vector3{},
                                            Engine::Quaternion::Identity(), withAutoPush);
    if (popped == nullptr) {
        return nullptr;
    }
    // An object without a changer still pops and counts, just without a change of picture.
    if (auto* changer = popped->GetComponent<EmojiVisualChangerBase>()) {
        change(*changer);
    }
    ++poppedCount;
    return popped->GetComponent<Engine::ParticleSystem>();
}

Engine::ParticleSystem* EmojiController::PopEmoji(EmojiType emojiType, Engine::Transform* root,
                                                  bool withAutoPush) {
    if (emojiesConfig == nullptr) {
        return nullptr;
    }
    for (const EmojiInfo& info : emojiesConfig->AllImojies) {
        if (info.EmojiType == emojiType) {
            // The lambda may hold the entry by reference because it runs before this call returns.
            // Returning here is what makes the first entry of a type win over later duplicates.
            return Pop(root, withAutoPush,
                       [&info](EmojiVisualChangerBase& changer) { changer.ChangeVisual(info); });
        }
    }
    return nullptr;
}

Engine::ParticleSystem* EmojiController::PopEmoji(const Engine::Texture* texture, Engine::Transform* root,
                                                  bool withAutoPush) {
    if (texture == nullptr) {
        return nullptr;
    }
    return Pop(root, withAutoPush,
               [texture](EmojiVisualChangerBase& changer) { changer.ChangeVisual(texture); });
}

}  // namespace MainProject
