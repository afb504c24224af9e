/*
 * Turns look ids, facing and act into picture names, and builds the body and smile animations from
 * those names. Both animation builders first ask the shared cache by name, and build and store an
 * animation only on a miss. Callers with the same look therefore share one animation object, and
 * changing it would affect them all.
 */
#include "world/HXWorldLooks.h"

#include "engine/AnimationCache.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

#include <memory>

namespace {
// The limit itself is not shifted: 330 stays 330, while 331 becomes 301.
int adjustedHead(int headId) { return headId > 330 ? headId - 30 : headId; }
bool isBackView(eDirection d) { return d == eDirection::UpLeft || d == eDirection::UpRight; }
} // namespace

std::string HXWorldLooks::headFrame(int headId, bool back) {
    return "head" + std::to_string(adjustedHead(headId)) + (back ? "T.png" : "B.png");
}

std::string HXWorldLooks::staticItemFrame(int resId) { return std::to_string(resId) + ".png"; }

std::string HXWorldLooks::staticItemFrame(int resId, eDirection d) {
    return std::to_string(resId) + (isBackView(d) ? "T.png" : ".png");
}

const char* HXWorldLooks::actWord(ePeopleAct act) {
    static constexpr const char* kWords[] = {"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"};
    int index = static_cast<int>(act);
    // A value outside the table falls back to "Stop" instead of reading past the array.
    return index >= 0 && index < 7 ? kWords[index] : kWords[0];
}

pel::AnimationPtr HXWorldLooks::bodyAnim(int bodyId, eDirection d, ePeopleAct act) {
    const std::string facing = isBackView(d) ? "T" : "B";
    const std::string name = "bodyAnim" + std::to_string(bodyId) + "-" + actWord(act) + "-" + facing;
    pel::AnimationCache& cache = pel::AnimationCache::get();
    if (pel::AnimationPtr cached = cache.get(name)) return cached;
    auto animation = std::make_shared<pel::Animation>();
    animation->delayPerFrame = 0.15f;
    const std::string prefix = "body" + std::to_string(bodyId) + actWord(act) + facing;
    // Frames are taken up to the first gap, so with 1, 2 and 4 present only 1 and 2 are used. A
    // missing frame 1 returns null before anything is cached, so a later call looks again.
    for (int i = 1; i <= 5; ++i) {
        std::string frame = prefix + std::to_string(i) + ".png";
        if (!pel::SpriteFrameCache::get().getSpriteFrame(frame)) {
            if (i == 1) {
                pel::log("素材却少帧 %s", frame.c_str());
                return nullptr;
            }
            break;
        }
        animation->frames.push_back(frame);
    }
    cache.add(name, animation);
    return animation;
}

pel::AnimationPtr HXWorldLooks::headSmileAnim(int headId) {
    const std::string name = "headSmileAnim" + std::to_string(adjustedHead(headId));
    pel::AnimationCache& cache = pel::AnimationCache::get();
    if (pel::AnimationPtr cached = cache.get(name)) return cached;
    auto animation = std::make_shared<pel::Animation>();
    // Takes the raw id because headFrame adjusts it itself; an adjusted id would be shifted twice
    // if still above 330, as 391 to 361 to 331.
    const std::string front = headFrame(headId, false);
    animation->frames = {front, front, "head" + std::to_string(adjustedHead(headId)) + "X.png"};
    animation->delayPerFrame = 1.0f;
    animation->loops = 5;
    cache.add(name, animation);
    return animation;
}
