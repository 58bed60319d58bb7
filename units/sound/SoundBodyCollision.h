#pragma once

namespace Engine {
class Collision;
}

namespace MainProject {

class ISoundBody;
class WorldSoundsController;

/// What a body that sounds on bumps (a unit, a car) needs to know of a collision.
namespace SoundBodyCollision {

/// The running level's world-sound service; null without a level.
WorldSoundsController* LevelWorldSounds();
/// The other side's sound body: on the touched shape's object, else on its body's object; null when
/// neither has one.
const ISoundBody* OtherSoundBody(const Engine::Collision& collision);

}  // namespace SoundBodyCollision
}  // namespace MainProject
