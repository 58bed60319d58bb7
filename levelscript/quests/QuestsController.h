#pragma once

namespace MainProject {

/// The level's active quest. One per level, made and owned by the level context.
class QuestsController {
public:
    QuestsController();
    QuestsController(const QuestsController&) = delete;
    QuestsController& operator=(const QuestsController&) = delete;
};

}  // namespace MainProject
