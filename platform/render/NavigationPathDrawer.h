#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/nav/NavMeshPath.h"

namespace Engine {

/// A debugging aid: shows a navigation path in the window's F3 overlay, a line between each pair of
/// consecutive corners and a small ball at the first corner of each pair. Nothing is drawn in play.
class NavigationPathDrawer : public Component {
public:
    static constexpr float CORNER_RADIUS = 0.1f;  ///< metres

    Color gizmosColor = Color(1, 0, 0, 1);

    /// Keeps a copy of the path.
    void SetPath(const NavMeshPath& value) { path = value; }
    const NavMeshPath& Path() const { return path; }

    void OnEnable() override;
    void OnDisable() override;
    /// Every enabled drawer, in the order they were enabled.
    static const std::vector<NavigationPathDrawer*>& AllEnabled();

    template <class V>
    void VisitFields(V& visit) {
        visit("gizmosColor", gizmosColor);
    }

private:
    NavMeshPath path;
};

}  // namespace Engine
