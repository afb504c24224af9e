#pragma once
// A save in a fresh writable directory, with the new game a game state would write.

#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A save whose new game is the starter rows, and which counts how often it was asked for one.
class StarterSave : public UTSaveGame {
public:
    void setupStarterData() override {
        ++newGames;
        for (const char* statement : UTSaveSchema::kStarterStatements) execSql(statement);
    }
    int newGames = 0;
};

class SaveTest : public ::testing::Test {
protected:
    SaveTest() { env.set("PELMORA_DATA_DIR", dir.str()); }

    // Starts the save as the game does at launch.
    std::unique_ptr<StarterSave> launch() {
        save.reset();
        auto next = std::make_unique<StarterSave>();
        next->init();
        return next;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    pel::test::TempDir dir;
    pel::test::ScopedEnv env;
    std::unique_ptr<StarterSave> save;
};
