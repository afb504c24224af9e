#pragma once
// What a character shows with its body animation; stored as an integer.

enum class ePeopleAct : int {
    Stop = 0,
    Moving = 1,
    Eating = 2,
    Delivering = 3,
    Cooking = 4,
    Sitting = 5,
    Pay = 6,
};
