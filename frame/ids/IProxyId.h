#pragma once

namespace MainProject {

/// Carrier of a renewable object id. Ids come from one counter for the whole run, so an id is never
/// issued twice; 0 is never issued and marks things that never take an id.
class IProxyId {
public:
    virtual ~IProxyId() = default;
    virtual int ProxyId() const = 0;

    /// The next id of the run: 1, 2, 3, ... The counter is never reset, not even between levels.
    static int GetNext();
};

}  // namespace MainProject
