#pragma once

// Moved to frame/objects/ so that cars and units share it.
#include "frame/objects/ICameraTemplateTarget.h"
