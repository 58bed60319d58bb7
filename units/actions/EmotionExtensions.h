#pragma once

namespace MainProject::UnitPart {

class EmotionConfig;
class IUnit;
class UnitIdProxy;

/// Plays emotions over units.
struct EmotionExtensions {
    /// Pops the emotion's texture over the unit, else its emoji type (unless `NaN`), through the
    /// level's emoji service, each handed back to the pool by itself; then plays its sound on the
    /// unit's sound receiver when the unit has one. Nothing when either argument is null.
    static void PlayEmotion(IUnit* unit, const EmotionConfig* config);
    /// The same for the handle's unit while the handle is available.
    static void PlayEmotion(const UnitIdProxy& handle, const EmotionConfig* config);
};

}  // namespace MainProject::UnitPart
