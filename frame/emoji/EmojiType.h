#pragma once

namespace MainProject {

/// The emoji a character can pop; authored data refers to them by number.
enum class EmojiType {
    NaN = 0,
    Fear = 10,
    Devil = 20,
    Cry = 30,
    Happy = 40,
    Angry = 50,
    ZombieLove = 300,
};

}  // namespace MainProject
