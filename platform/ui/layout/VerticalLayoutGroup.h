#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Engine {

/// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

}  // namespace Engine
