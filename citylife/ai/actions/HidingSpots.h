#pragma once

namespace MainProject {

class HideAndSeekZonesController;
class ISceneObject;

/// The hiding-spot group of the district nearest to the target, or null without districts.
HideAndSeekZonesController* ClosestHidingSpots(const ISceneObject& target);

}  // namespace MainProject
