#pragma once
// The newbie guide. Most features are closed in a new game and open one by one as the guide goes on;
// which are open is the unlock record (ext row 1), and every feature asks isUnlocked before it shows.

#include <string>

class HXNewbeGuide {
public:
    // The guide, created on first use.
    static HXNewbeGuide* getInstance();
    // Ends the guide (tests, a new game state); the next getInstance starts afresh.
    static void destroyInstance();

    HXNewbeGuide(const HXNewbeGuide&) = delete;
    HXNewbeGuide& operator=(const HXNewbeGuide&) = delete;

    // True exactly when the unlock record holds 1 for `key`; an absent key is not added.
    bool isUnlocked(const std::string& key) const;

    static void setXiaoZhenUnlocked(const std::string& key) { xiaoZhenUnlocked = key; }
    // The town-map place unlocked last, handed out once.
    static std::string getXiaoZhenUnlockedOneShot();

private:
    HXNewbeGuide() = default;

    static std::string xiaoZhenUnlocked;
};
