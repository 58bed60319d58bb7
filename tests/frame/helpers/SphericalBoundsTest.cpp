/*
 * Checks merging of bounding spheres, for a pair and for whole lists, and their equality and
 * hashing. Lists may hold the spheres themselves or pointers to objects that supply one, and an
 * empty list gives a zero sphere.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "frame/helpers/SphericalBoundsExtensions.h"

namespace {

using Engine::Vector3;
using Helpers::SphericalBounds;
using Helpers::SphericalBoundsExtensions;

void ExpectBounds(const SphericalBounds& actual, Vector3 position, float radius) {
    EXPECT_EQ(actual.Position, position);
    EXPECT_NEAR(actual.Radius, radius, 1e-5f);
}

TEST(FrameSphericalBounds, MergeSpansBothOrKeepsTheOneThatHoldsTheOther) {
    // Along x the spheres cover -1 to 4, so the merged one has its centre at 1.5 and radius 2.5.
    // In the next two cases one sphere holds the other and is returned unchanged, whichever side
    // it is on.
    ExpectBounds(SphericalBounds{{0, 0, 0}, 1}.Merge({{3, 0, 0}, 1}), {1.5f, 0, 0}, 2.5f);
    ExpectBounds(SphericalBounds{{0, 0, 0}, 5}.Merge({{1, 0, 0}, 1}), {0, 0, 0}, 5);
    ExpectBounds(SphericalBounds{{1, 0, 0}, 1}.Merge({{0, 0, 0}, 5}), {0, 0, 0}, 5);
}

// Its method has the same name as the bounds type and hides it inside the class, hence the
// qualified type names.
class Zone : public Helpers::IHasSphericalBounds {
public:
    explicit Zone(Helpers::SphericalBounds bounds) : bounds(bounds) {}
    Helpers::SphericalBounds SphericalBounds() const override { return bounds; }

private:
    Helpers::SphericalBounds bounds;
};

TEST(FrameSphericalBounds, AroundMergesInOrderAndIsZeroForNothing) {
    ExpectBounds(SphericalBoundsExtensions::SphericalBoundsAround(std::vector<SphericalBounds>{}), {0, 0, 0},
                 0);
    // The first two merge to the span -1 to 4, and the third extends it to -4 to 4: centre 0,
    // radius 4.
    const std::vector<SphericalBounds> row{{{0, 0, 0}, 1}, {{3, 0, 0}, 1}, {{-3, 0, 0}, 1}};
    ExpectBounds(SphericalBoundsExtensions::SphericalBoundsAround(row), {0, 0, 0}, 4);

    Zone a({{0, 0, 0}, 1});
    Zone b({{0, 0, 4}, 1});
    // The null entry is skipped; the other two span -1 to 5 along z.
    const std::vector<const Helpers::IHasSphericalBounds*> zones{&a, nullptr, &b};
    ExpectBounds(SphericalBoundsExtensions::SphericalBoundsAround(zones), {0, 0, 2}, 3);
    ExpectBounds(
        SphericalBoundsExtensions::SphericalBoundsAround(std::vector<const Helpers::IHasSphericalBounds*>{}),
        {0, 0, 0}, 0);
}

TEST(FrameSphericalBounds, EqualityIsExact) {
    const SphericalBounds a{{1, 2, 3}, 4};
    EXPECT_EQ(a, (SphericalBounds{{1, 2, 3}, 4}));
    EXPECT_FALSE(a == (SphericalBounds{{1, 2, 3.000001f}, 4}));
    EXPECT_FALSE(a == (SphericalBounds{{1, 2, 3}, 4.5f}));
    // The repeated sphere collapses into one entry. Since -0.0 equals 0.0, both must also hash
    // alike, or the lookup with plain zeros would miss.
    const std::unordered_set<SphericalBounds> set{a, SphericalBounds{{1, 2, 3}, 4},
                                                  SphericalBounds{{0, 0, -0.0f}, 1}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(SphericalBounds{{0, 0, 0}, 1}), 1u);
}

}  // namespace
