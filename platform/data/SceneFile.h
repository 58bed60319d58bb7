#pragma once

#include "platform/data/Json.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// A scene as authored in `content/scenes/NAME.json`: its root object descriptions.
class SceneFile : public Asset {
public:
    const Json& Objects() const { return objects; }

    template <class V>
    void VisitFields(V& visit) {
        visit("objects", objects);
    }

private:
    Json objects = Json::array();
};

}  // namespace Engine
