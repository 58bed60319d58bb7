#include "economy/mining/MiningObjectsController.h"

namespace MainProject {

MiningObjectsController::MiningObjectsController() = default;

}  // namespace MainProject
