#include "frame/shakes/BaseShakeConfig.h"

namespace MainProject {

// Only the kinds are authored, so the base has no registration.
BaseShakeConfig::~BaseShakeConfig() = default;

}  // namespace MainProject
