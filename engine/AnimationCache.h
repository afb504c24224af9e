#pragma once
// Frame animations shared by name (every character with the same look plays the same cached animation).

#include "engine/Animation.h"

#include <string>
#include <unordered_map>

namespace pel {

class AnimationCache {
public:
    static AnimationCache& get();

    void add(const std::string& name, AnimationPtr animation); // replaces; a null animation removes
    AnimationPtr get(const std::string& name) const;           // null when missing
    bool remove(const std::string& name);                      // true when it was there
    void clear();
    size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, AnimationPtr> animations_;
};

} // namespace pel
