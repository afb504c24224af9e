#pragma once
// Texts of the story table ("jqstrings.plist"), what visitors, the food judge and the guide say,
// and the line that carries them to the dialogue panel. Keys kept in tables are marked with
// storyKey, so that the key test finds them where they stand.

#include "app/UTLanguage.h"

#include <initializer_list>
#include <string>
#include <utility>

constexpr const char* storyKey(const char* key) { return key; }

inline std::string storyText(const std::string& key) { return UTLanguage::getLocalizedJQString(key); }

// An answer of a line: its id and its label, already localised.
using StoryOption = std::pair<int, std::string>;

// Posts "N_UI_JUQING_CHAT" with a line of `head` and `name`; without options the player
// acknowledges it with "next".
void postStoryLine(int head, const std::string& name, const std::string& text, std::initializer_list<StoryOption> options = {});
