/*
 * Keeps the answers in a short vector searched by id, so relabelling preserves an answer's place
 * and still works when all three are taken.
 */
#include "app/HXChatVO.h"

bool HXChatVO::addOption(int32_t id, std::string label) {
    for (auto& [optionId, text] : options_) {
        if (optionId == id) {
            text = std::move(label);
            return true;
        }
    }
    if (options_.size() >= kMaxOptions) return false;
    options_.emplace_back(id, std::move(label));
    return true;
}

const std::string* HXChatVO::option(int32_t id) const {
    for (const auto& [optionId, text] : options_)
        if (optionId == id) return &text;
    return nullptr;
}
