#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

enum class FitMode {
    Unconstrained = 0,  ///< leaves the size alone
    MinSize = 1,        ///< the object's minimum layout size
    PreferredSize = 2,  ///< the object's preferred layout size (a text's length, a layout's contents)
};

/// Sizes its own rectangle to what the object asks for (its text, or the layout group on it), when the
/// layout is rebuilt.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;  ///< see `FitMode`
    FitMode VerticalFit = FitMode::Unconstrained;    ///< see `FitMode`

    template <class V>
    void VisitFields(V& visit) {
        visit("HorizontalFit", HorizontalFit);
        visit("VerticalFit", VerticalFit);
    }

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    void SetLayoutAlong(RectAxis axis);

private:
    OwnRect ownRect;
};

}  // namespace Engine
