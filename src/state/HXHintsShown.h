#pragma once
// The hints that teach a new player, each shown once in a game: the first popularity token says what
// it is for, and the first wait of each kind that nobody serves frames what to tap. Which hints have
// been shown is kept in the save (ext record 2, beside the guide's unlock record), so a new game
// teaches again.

#include <string>

class HXGameData;

class HXHintsShown {
public:
    static constexpr int kExtId = 2;

    static bool wasShown(HXGameData& state, const std::string& key);
    static void markShown(HXGameData& state, const std::string& key);
};
