#pragma once

/// Marks things that hide resource nodes from a mining unit (fences, gates) and block a zombie's
/// line to its target.
class IMiningObstacle {
public:
    virtual ~IMiningObstacle() = default;
};
