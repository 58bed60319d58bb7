#pragma once

namespace MainProject {

class TeamConfig;

/// A pair of teams whose kills the police let pass: a killer allied to `Killer` killing a victim allied
/// to `Victim`.
struct IgnoredKillsInfo {
    const TeamConfig* Killer = nullptr;  ///< the killer's side; may be empty
    const TeamConfig* Victim = nullptr;  ///< the victim's side; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("Killer", Killer);
        visit("Victim", Victim);
    }
};

}  // namespace MainProject
