#pragma once
// Request to show a speech bubble over a character ("N_PEOPLE_HEADCHAT_SHOW").

#include <string>

class HXPeople;

struct UIHeadChatData {
    HXPeople* target = nullptr; // the speaker; also the overlay's key for the bubble
    std::string text;
    bool stays = false; // false: shown for 2 seconds
};
