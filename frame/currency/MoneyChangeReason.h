#pragma once

namespace MainProject {

/// Why a currency count changed; it travels with the change report and never alters the count.
enum class MoneyChangeReason {
    NoN = 0,
    FinishGame = 100,
    PickUp = 200,
    Arrest = 300,
};

}  // namespace MainProject
