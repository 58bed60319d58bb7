#pragma once

#include <cstddef>
#include <functional>

namespace MainProject {

class SoundBodyTypeConfig;

/// Two body types that met; (A, B) and (B, A) are the same pair.
struct SoundBodyTypePair {
    const SoundBodyTypeConfig* BodyType1 = nullptr;
    const SoundBodyTypeConfig* BodyType2 = nullptr;

    bool IsValid() const { return BodyType1 != nullptr && BodyType2 != nullptr; }

    template <class V>
    void VisitFields(V& visit) {
        visit("BodyType1", BodyType1);
        visit("BodyType2", BodyType2);
    }
};

/// Hashes of the sound tables and the once-per-frame locks.
struct SoundHash {
    static size_t Of(const void* item) { return std::hash<const void*>()(item); }
    static size_t Combine(size_t a, size_t b) { return a * 31 + b; }
};

/// Order-free equality and hash of pairs.
struct SoundBodyTypePairComparer {
    bool operator()(const SoundBodyTypePair& a, const SoundBodyTypePair& b) const {
        return (a.BodyType1 == b.BodyType1 && a.BodyType2 == b.BodyType2) ||
               (a.BodyType1 == b.BodyType2 && a.BodyType2 == b.BodyType1);
    }
    size_t operator()(const SoundBodyTypePair& pair) const {
        if (pair.IsValid()) {
            return SoundHash::Of(pair.BodyType1) + SoundHash::Of(pair.BodyType2);
        }
        return SoundHash::Combine(SoundHash::Of(pair.BodyType1), SoundHash::Of(pair.BodyType2));
    }
};

}  // namespace MainProject
