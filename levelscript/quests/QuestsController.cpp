#include "levelscript/quests/QuestsController.h"

namespace MainProject {

QuestsController::QuestsController() = default;

}  // namespace MainProject
