#pragma once
// Request to show an emoji over a character ("N_PEOPLE_EMOJI_SHOW").

#include <string>

class HXPeople;

struct UIEmojiData {
    bool animated = false; // true: frames name+"1", name+"2", name+"3"; false: the single frame `name`
    std::string name;
    HXPeople* target = nullptr; // the character it follows; also the overlay's key for it
    bool stays = false;         // false: pops up, fades out by itself
};
