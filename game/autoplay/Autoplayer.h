#pragma once

#include "game/autoplay/AutoplayGoal.h"

namespace MainProject::Autoplay {

/// A test aid (`--autoplay`): plays the loaded level as a player would, only through touches. Each
/// frame it reads what the game shows (`AutoplayView`), picks the next goal and drags the stick toward
/// it, holds still, or taps a button where it is on screen. It never sets game state. A headless run
/// ends once the level it started in has completed and the next one has loaded.
class Autoplayer {
public:
    /// Starts playing from the next frame on.
    explicit Autoplayer(bool quitAfterLevel);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// What the game shows right now.
    static AutoplayView ReadView();

    static constexpr float STICK_X = 0.22f;         ///< the stick's centre, fraction of the width
    static constexpr float STICK_Y = 0.72f;         ///< fraction of the height from the top
    static constexpr float STICK_REACH = 120.0f;    ///< pixels the finger is dragged from the centre
    static constexpr int FRAMES_BETWEEN_TAPS = 30;  ///< the interface gets time to answer a tap

private:
    void OnInputPhase();
    void ReleaseStick();
    void WatchLevels();

    bool quitAfterLevel = false;
    bool stickDown = false;
    bool tapDown = false;
    int tapCooldown = 0;
    bool levelsWatched = false;
    bool levelCompleted = false;
};

}  // namespace MainProject::Autoplay
