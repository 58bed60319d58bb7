/*
 * Stores a changed work state first, then calls the subclass hook, which reads it through
 * `IsWorking`.
 */
#include "economy/factories/FactoryVisualBase.h"

namespace MainProject {

void FactoryVisualBase::ChangeWorkState(bool state) {
    if (state == isWorking) {
        return;
    }
    isWorking = state;
    WorkImlementation();
}

}  // namespace MainProject
