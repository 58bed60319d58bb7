#pragma once

#include "citylife/cars/ICar.h"
#include "frame/objects/InGameObjectBase.h"

namespace MainProject {

/// A pooled car of the world; for now only its identity, life and team.
class CarObject : public InGameObjectBase, public virtual ICar {
public:
    const TeamConfig* Team() const override { return currentTeam; }
    void SetTeam(const TeamConfig* team) override { currentTeam = team; }

    template <class V>
    void VisitFields(V& visit) {
        InGameObjectBase::VisitFields(visit);
    }

private:
    const TeamConfig* currentTeam = nullptr;
};

}  // namespace MainProject
