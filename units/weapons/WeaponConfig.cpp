#include "units/weapons/WeaponConfig.h"

// The weapon assets are abstract: each kind registers itself next to its weapon object.
