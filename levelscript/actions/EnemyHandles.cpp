/*
 * Answers questions about a list of unit handles in a single pass and changes nothing; an empty
 * list gives zero or false.
 */
#include "levelscript/actions/EnemyHandles.h"

#include "frame/units/IUnit.h"

namespace MainProject {

bool EnemyHandles::AnyAvailable(const std::vector<UnitPart::UnitIdProxy>& enemies) {
    return CountAvailable(enemies) > 0;
}

bool EnemyHandles::AnyHoldsUnit(const std::vector<UnitPart::UnitIdProxy>& enemies) {
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        // `HasValue` asks less than `IsAvailable`: a handle can pass here and still not be counted
        // by `CountAvailable`.
        if (enemy.HasValue()) {
            return true;
        }
    }
    return false;
}

int EnemyHandles::CountAvailable(const std::vector<UnitPart::UnitIdProxy>& enemies) {
    int count = 0;
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        if (enemy.IsAvailable()) {
            ++count;
        }
    }
    return count;
}

}  // namespace MainProject
