#pragma once
// Facing of a world object on the tile grid, stored by number in the save. Each facing steps
// one tile along one axis; left and right turn a quarter counter-clockwise / clockwise on
// screen. Any value outside 1..4 (0 means "not set yet") turns into DownRight and steps nowhere.

enum class eDirection : int {
    Unset = 0,
    UpLeft = 1,    // (-1, 0)
    UpRight = 2,   // (0, -1)
    DownRight = 3, // (+1, 0)
    DownLeft = 4,  // (0, +1)
};

constexpr eDirection getInverseDirection(eDirection d) {
    switch (d) {
    case eDirection::UpLeft: return eDirection::DownRight;
    case eDirection::UpRight: return eDirection::DownLeft;
    case eDirection::DownRight: return eDirection::UpLeft;
    case eDirection::DownLeft: return eDirection::UpRight;
    default: return eDirection::DownRight;
    }
}

constexpr eDirection getLeftDirection(eDirection d) {
    switch (d) {
    case eDirection::UpLeft: return eDirection::DownLeft;
    case eDirection::UpRight: return eDirection::UpLeft;
    case eDirection::DownRight: return eDirection::UpRight;
    case eDirection::DownLeft: return eDirection::DownRight;
    default: return eDirection::DownRight;
    }
}

constexpr eDirection getRightDirection(eDirection d) {
    switch (d) {
    case eDirection::UpLeft: return eDirection::UpRight;
    case eDirection::UpRight: return eDirection::DownRight;
    case eDirection::DownRight: return eDirection::DownLeft;
    case eDirection::DownLeft: return eDirection::UpLeft;
    default: return eDirection::DownRight;
    }
}

// The upward facings show a character's back.
constexpr bool isBackView(eDirection d) { return d == eDirection::UpLeft || d == eDirection::UpRight; }

// The tile step of a facing: -1, 0 or +1 on each axis.
constexpr int getXMultiplyByDirection(eDirection d) {
    return d == eDirection::UpLeft ? -1 : d == eDirection::DownRight ? 1 : 0;
}

constexpr int getYMultiplyByDirection(eDirection d) {
    return d == eDirection::UpRight ? -1 : d == eDirection::DownLeft ? 1 : 0;
}
