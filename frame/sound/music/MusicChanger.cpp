/*
 * Puts a scene's music on the run's controller at start and hands back to the default on
 * destruction.
 */
#include "frame/sound/music/MusicChanger.h"

#include "frame/Game.h"
#include "frame/sound/music/MusicConfig.h"
#include "frame/sound/music/MusicController.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(MusicChanger);

void MusicChanger::Start() {
    if (music != nullptr && Game::MusicController != nullptr) {
        changed = Game::MusicController;
        changed->SetMusic(music);
    }
}

void MusicChanger::OnDestroy() {
    MusicController* controller = changed.Get();
    // If another changer has set its music by now, `CurrentMusic()` differs and that music is left
    // alone.
    if (!defaultOnDestroy || quitting || controller == nullptr || controller->CurrentMusic() != music) {
        return;
    }
    controller->SetMusic(nullptr);
}

void MusicChanger::OnApplicationQuit() {
    quitting = true;
}

}  // namespace SoundPart
