/*
 * Connects transforms to the grid entries that follow them, through a table of tracks addressed by
 * a key stored on the transform. Watch assigns the key and adds a listener, OnMoved queues the
 * key, and Flush reads each queued position once and passes it to every listening entry. Unwatch
 * or OnGone ends the tracking and recycles the key.
 */
#include "platform/spatial/TransformWatchers.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/spatial/SpatialGrid.h"

namespace Engine {

TransformWatchers::State& TransformWatchers::Current() {
    // Never destroyed: transforms of the last scenes may go after every other static.
    static State* const state = new State();
    return *state;
}

void TransformWatchers::Install() {
    Transform::OnWatchedMoved = &TransformWatchers::OnMoved;
    Transform::OnWatchedGone = &TransformWatchers::OnGone;
}

uint32_t TransformWatchers::Watch(Transform& transform, SpatialGrid& grid, uint32_t slot) {
    Install();
    State& state = Current();
    // Keys are track indices plus one, so 0 can mean unwatched: the first track gets key 1 and
    // sits at index 0. A transform already watched keeps its key and gains another listener.
    uint32_t key = transform.WatchKey();
    if (key == 0) {
        if (!state.freeKeys.empty()) {
            key = state.freeKeys.back();
            state.freeKeys.pop_back();
        } else {
            state.tracks.emplace_back();
            key = static_cast<uint32_t>(state.tracks.size());
        }
        Track& track = state.tracks[key - 1];
        track.transform = &transform;
        track.dirty = false;
        track.listeners.clear();
        ++state.count;
        // A transform can be dirty in at most one list entry, so the list never outgrows the tracks.
        state.dirtyKeys.reserve(state.tracks.size());
        transform.SetWatchKey(key);
    }
    state.tracks[key - 1].listeners.push_back({&grid, slot});
    return key;
}

void TransformWatchers::Unwatch(uint32_t key, const SpatialGrid& grid, uint32_t slot) {
    State& state = Current();
    if (key == 0 || key > state.tracks.size()) {
        return;
    }
    Track& track = state.tracks[key - 1];
    std::erase_if(track.listeners, [&grid, slot](const Listener& listener) {
        return listener.grid == &grid && listener.slot == slot;
    });
    if (track.listeners.empty() && track.transform != nullptr) {
        // Clears the transform's key while the pointer is still there, since Release nulls it and
        // may hand the key to another transform.
        track.transform->SetWatchKey(0);
        Release(key);
    }
}

void TransformWatchers::Release(uint32_t key) {
    State& state = Current();
    Track& track = state.tracks[key - 1];
    track.transform = nullptr;
    track.dirty = false;
    track.listeners.clear();
    state.freeKeys.push_back(key);
    --state.count;
}

void TransformWatchers::OnMoved(uint32_t key) {
    State& state = Current();
    Track& track = state.tracks[key - 1];
    // Ten moves between two flushes queue the key once.
    if (!track.dirty) {
        track.dirty = true;
        state.dirtyKeys.push_back(key);
    }
}

void TransformWatchers::OnGone(uint32_t key) {
    State& state = Current();
    if (key == 0 || key > state.tracks.size() || state.tracks[key - 1].transform == nullptr) {
        return;
    }
    for (const Listener& listener : state.tracks[key - 1].listeners) {
        // ForgetEntry frees the slot without calling Unwatch, so this listener list isn't altered
        // while it is being walked.
        listener.grid->ForgetEntry(listener.slot);
    }
    Release(key);
}

void TransformWatchers::Flush() {
    State& state = Current();
    // Index loop: nothing below adds keys, but a key freed and reused meanwhile may repeat.
    for (size_t i = 0; i < state.dirtyKeys.size(); ++i) {
        Track& track = state.tracks[state.dirtyKeys[i] - 1];
        // Release leaves its key in the queue but clears the flag, so a stale key is skipped here,
        // as is a repeat of one already handled.
        if (!track.dirty || track.transform == nullptr) {
            continue;
        }
        track.dirty = false;
        const Vector3 position = track.transform->Position();
        for (const Listener& listener : track.listeners) {
            listener.grid->MoveEntry(listener.slot, position);
        }
    }
    state.dirtyKeys.clear();
}

int TransformWatchers::Count() {
    return Current().count;
}

}  // namespace Engine
