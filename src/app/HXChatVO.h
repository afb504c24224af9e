#pragma once
// One line of dialogue: a speaker's head and name, the line, and up to three answers.
// Answers keep the order in which they were added; the dialogue panel lays them out in that order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class HXChatVO {
public:
    static constexpr std::size_t kMaxOptions = 3;

    int32_t headId = 0;
    std::string name;    // already localised
    std::string content; // already localised

    HXChatVO() = default;
    HXChatVO(int32_t head, std::string speaker, std::string line)
        : headId(head), name(std::move(speaker)), content(std::move(line)) {}

    // Adds an answer, or relabels the answer that already has this id. Returns false when the
    // line already has three answers.
    bool addOption(int32_t id, std::string label);
    const std::vector<std::pair<int32_t, std::string>>& options() const { return options_; }
    bool hasOptions() const { return !options_.empty(); }
    // The label of answer `id`, or nullptr.
    const std::string* option(int32_t id) const;

private:
    std::vector<std::pair<int32_t, std::string>> options_;
};
