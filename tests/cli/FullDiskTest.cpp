// The game on a disk that fills up while it plays and never frees: it plays on, and its exit status
// says that the session's progress could not all be saved.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/mount.h>

TEST(FullDisk, ASessionWhoseProgressCouldNotBeSavedExitsWithAFailure) {
    pel::test::TempDir folder;
    if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=2m,mode=0700") != 0)
        GTEST_SKIP() << "no right to mount a small disk here";
    // Once the second morning's backup is there, the rest of the disk is taken, and whatever the game
    // frees again at once.
    const std::string data = folder.str();
    const pel::test::CommandRun run = pel::test::runCommand(
        "'" PELMORA_BUILD_DIR "/pelmora' --data-dir '" + data + "' --headless --autoplay --days 25 --seed 3 "
        ">/dev/null 2>'" + data + ".err' & game=$!; "
        "while [ ! -e '" + data + "/save2.db' ] && kill -0 $game 2>/dev/null; do sleep 0.01; done; "
        "while kill -0 $game 2>/dev/null; do head -c 8M /dev/zero >> '" + data + "/filler' 2>/dev/null; sleep 0.005; done; "
        "wait $game; echo $?");
    ::umount2(folder.path().c_str(), MNT_DETACH);
    const pel::test::CommandRun err = pel::test::runCommand("cat '" + data + ".err'; rm -f '" + data + ".err'");
    EXPECT_EQ(run.out, "1\n") << err.out;
    EXPECT_NE(err.out.find("progress could not all be saved"), std::string::npos) << err.out;
}
