#pragma once

// Everything of the engine's float32 math in one include.
#include "platform/core/math/Color.h"
#include "platform/core/math/Geometry.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Matrix4x4.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/math/Vector4.h"
