#pragma once

#include "platform/nav/NavMeshPath.h"

namespace MainProject {

/// Corner storage passed from one walk to the next: a walk takes a path when it starts and gives it back
/// when it ends, so once the pool has warmed up starting a walk allocates no corners. Main thread only.
class WalkPathPool {
public:
    /// A path on loan, empty, returned to the pool when the lease ends.
    class Lease {
    public:
        Lease();
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Engine::NavMeshPath& operator*() const { return *path; }
        Engine::NavMeshPath* operator->() const { return path; }
        Engine::NavMeshPath* Get() const { return path; }

    private:
        Engine::NavMeshPath* path;
    };
};

}  // namespace MainProject
