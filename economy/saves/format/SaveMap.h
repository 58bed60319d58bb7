#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MainProject {

/// A map from save name to value that enumerates in the order its keys were first added; replacing
/// the value of a present key keeps its place. Save files list their entries in this order.
template <class T>
class SaveMap {
public:
    using Entry = std::pair<std::string, T>;

    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    const T* Find(std::string_view key) const {
        auto found = index.find(key);
        return found != index.end() ? &entries[found->second].second : nullptr;
    }
    T* Find(std::string_view key) {
        auto found = index.find(key);
        return found != index.end() ? &entries[found->second].second : nullptr;
    }
    bool Contains(std::string_view key) const { return index.find(key) != index.end(); }

    /// Inserts, or replaces the value under a present key in its place.
    void Set(std::string key, T value) {
        if (T* present = Find(key)) {
            *present = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }

    /// Adds a key that is not present yet; false, and nothing changed, when it is.
    bool TryAdd(std::string key, T value) {
        if (!index.try_emplace(key, entries.size()).second) {
            return false;
        }
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    bool operator==(const SaveMap& other) const { return entries == other.entries; }

private:
    // Looks keys up by view, so a look-up builds no string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
};

}  // namespace MainProject
