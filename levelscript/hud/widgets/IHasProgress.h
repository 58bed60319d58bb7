#pragma once

namespace MainGame::UI {

/// Something whose work a bar can show, such as a factory's current batch.
class IHasProgress {
public:
    virtual ~IHasProgress() = default;
    /// How far the work is, 0..1.
    virtual float ProgressFactor() const = 0;
};

}  // namespace MainGame::UI
