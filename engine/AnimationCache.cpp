/*
 * Maps names to shared, read-only animations in one process-wide table; callers hold their own
 * reference, so replacing or removing an entry leaves running animations intact.
 */
#include "engine/AnimationCache.h"

namespace pel {

AnimationCache& AnimationCache::get() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::add(const std::string& name, AnimationPtr animation) {
    // A stored null would be counted by size() although get() reports it as missing.
    if (!animation) {
        animations_.erase(name);
        return;
    }
    animations_[name] = std::move(animation);
}

AnimationPtr AnimationCache::get(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

bool AnimationCache::remove(const std::string& name) { return animations_.erase(name) > 0; }

void AnimationCache::clear() { animations_.clear(); }

} // namespace pel
