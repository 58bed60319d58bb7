#pragma once

#include <cstddef>
#include <vector>

#include "economy/flights/FlightStep.h"
#include "economy/flights/ItemFlyExtension.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"

// The record keeping both item flights share; what differs is how far a frame moves a flight and where
// its factor puts the object.
namespace MainProject::FlightRecords {

/// A pooled instance of what flies; null without a template or when the pool gives none.
inline Engine::SceneObject* PopVisual(const Engine::Template* visual) {
    return visual != nullptr ? InGameContext::LevelObjectsPool().Pop(visual) : nullptr;
}

/// A new flight of `visual` with `options`, its time scale made usable. The caller reads its points.
template <class Data, class Options>
Data& Add(std::vector<Data>& list, const Options& options, Engine::SceneObject& visual) {
    Data& data = list.emplace_back();
    data.Options = options;
    data.Options.TimeScale = FlightTimeScale(options.TimeScale);
    data.VisualTransform = &visual;
    return data;
}

/// One frame of every flight: `next(data)` is its new factor. A flight past `end` lands: its record
/// goes (the last one takes its place, so the order is not kept) and its object back to the level's
/// pool; every other is placed by `place(data)` at its new factor.
template <class Data, class Next, class Place>
void Step(std::vector<Data>& list, float end, Next next, Place place) {
    for (size_t index = 0; index < list.size();) {
        Data& data = list[index];
        const float factor = next(data);
        if (factor > end) {
            const Engine::Ref<Engine::SceneObject> landed = data.VisualTransform;
            ItemFlyExtension::SmartRemove(list, index);
            if (Engine::SceneObject* instance = landed.Get()) {
                InGameContext::LevelObjectsPool().Push(instance);
            }
            continue;  // the same index now holds the former last record
        }
        data.Factor = factor;
        place(data);
        ++index;
    }
}

}  // namespace MainProject::FlightRecords
