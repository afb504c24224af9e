#pragma once
// Plain sprite frames for every picture the restaurant map shows (heads, bodies in every act,
// furniture, walls and marks), so that headless runs size and hit their characters and pieces as
// with the real sheets. Shared by the scene's tests and the day benchmark.

#include "engine/SpriteFrameCache.h"

#include <string>

namespace pel::test {

inline void addPlainFrame(const std::string& name, float w, float h) {
    SpriteFrame frame;
    frame.name = name;
    frame.texture = "test.png";
    frame.rect = {0, 0, w, h};
    frame.sourceSize = {w, h};
    SpriteFrameCache::get().addSpriteFrame(frame);
}

inline void addRestaurantFrames() {
    for (int head = 101; head <= 330; ++head)
        for (const char* view : {"B", "T", "X"}) addPlainFrame("head" + std::to_string(head) + view + ".png", 50, 50);
    for (int body : {501, 502, 701, 702})
        for (const char* act : {"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"})
            for (const char* view : {"B", "T"}) addPlainFrame("body" + std::to_string(body) + act + view + "1.png", 50, 90);
    for (int kind = 11; kind <= 17; ++kind)
        for (int n = 1; n <= 9; ++n)
            for (const char* view : {"", "T"}) addPlainFrame(std::to_string(kind * 1000 + n) + view + ".png", 100, 90);
    for (const char* mark : {"16001.png", "20005.png", "20006.png", "30005.png", "30006.png"}) addPlainFrame(mark, 64, 64);
}

} // namespace pel::test
