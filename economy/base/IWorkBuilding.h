#pragma once

#include <string>

namespace MainProject {

class SurvivalUnitBase;

/// A building of the base that a rescued survivor can be sent to work in.
class IWorkBuilding {
public:
    virtual ~IWorkBuilding() = default;
    /// The key by which a survivor finds its building again on the next play.
    virtual const std::string& BuildingName() const = 0;
    /// A survivor was given this building; it stays so for the rest of the level.
    virtual bool Busy() const = 0;
    /// Puts the survivor straight to work (no walk, no climbing sequence).
    virtual void TeleportSurvival(SurvivalUnitBase& survival) = 0;
    /// Takes the survivor over and leads it to its work.
    virtual void EscortSurvival(SurvivalUnitBase& survival) = 0;
};

}  // namespace MainProject
