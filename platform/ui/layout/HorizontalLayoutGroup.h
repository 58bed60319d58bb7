#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Engine {

/// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

}  // namespace Engine
