/*
 * Exercises the FileSystem singleton on temporary folders: finding resources under the root and
 * the search paths, reading them within limits, choosing the writable folder, and writing, copying
 * and removing files there. Resource names are relative and may not climb out of the root, while
 * absolute paths are taken as file-system paths. The root and the writable folder come from
 * environment variables and from setWritablePath, so the tests steer the object through those.
 * Because the object outlives each test, the fixture clears its search paths and writable path
 * before another test can see them.
 */
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include "support/Platform.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace pel::test {
namespace {

// Makes the missing folders first, since a stream does not create them. Binary mode keeps the text
// byte for byte, which the size checks rely on.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Points the resource root at a fresh folder for each test and undoes the settings the shared
// FileSystem would otherwise carry into the next one.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slash at the end is deliberate: the first test expects resourceRoot() to drop it.
        env.set("PELMORA_RES_DIR", root.str() + "/");
        files.clearSearchPaths();
        setLogQuiet(true); // rejected paths are logged
    }
    void TearDown() override {
        files.clearSearchPaths();
        // An empty path takes the flag back, so a later test does not write into a folder of this
        // one.
        files.setWritablePath("");
        setLogQuiet(false);
    }
    FileSystem& files = FileSystem::get();
    TempDir root;
    ScopedEnv env;
};

// The root is tried first, then the search paths in the order they were added. font.ttf is in the
// root and in zh, and the root wins; strings.plist is in zh and en, and zh wins; only-en.txt is
// found last, in en.
TEST_F(FileSystemTest, ResourcesComeFromTheRootThenTheSearchPathsInOrder) {
    EXPECT_EQ(files.resourceRoot(), root.str()); // no trailing slash
    writeFile(root / "font.ttf", "root");
    writeFile(root / "zh" / "strings.plist", "zh strings");
    writeFile(root / "zh" / "font.ttf", "zh font");
    writeFile(root / "en" / "strings.plist", "en strings");
    writeFile(root / "en" / "only-en.txt", "en only");

    files.addSearchPath("zh");
    files.addSearchPath("en");
    files.addSearchPath("zh"); // a duplicate is ignored
    EXPECT_EQ(files.searchPaths().size(), 2u);
    EXPECT_EQ(files.readText("font.ttf"), "root");
    EXPECT_EQ(files.readText("strings.plist"), "zh strings");
    EXPECT_EQ(files.readText("only-en.txt"), "en only");
    // Steps back up are allowed as long as they stay inside: zh, then back to the root, then en
    // gives en/strings.plist.
    EXPECT_EQ(files.readText("zh/./../en/strings.plist"), "en strings");
    EXPECT_EQ(files.fullPathFor("only-en.txt"), (root / "en" / "only-en.txt").string());
    EXPECT_TRUE(files.exists("only-en.txt"));
    EXPECT_FALSE(files.exists("nowhere.txt"));
    // A miss is an empty string, not an exception.
    EXPECT_EQ(files.fullPathFor("nowhere.txt"), "");

    auto bytes = files.readBytes("font.ttf");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 4u);
}

TEST_F(FileSystemTest, PathsLeavingTheResourceRootAreRejected) {
    TempDir outside;
    writeFile(outside / "secret.txt", "secret");
    // Both temporary folders share a parent, so one step up from the root and down again reaches
    // the other folder.
    const std::string escape = "../" + outside.path().filename().string() + "/secret.txt";
    ASSERT_TRUE(fs::exists(root / escape)); // the file is there, one level up
    // Joined to zh, a path with a single ".." would land inside the root again. It must be refused
    // all the same, so the name itself is judged and not the joined result.
    files.addSearchPath("zh");
    // The second path goes down one level and up two, ending above the root. The last one is the
    // parent itself.
    for (const std::string& path : {escape, std::string("zh/../../x"), std::string("..")}) {
        EXPECT_EQ(files.fullPathFor(path), "") << path;
        EXPECT_FALSE(files.exists(path)) << path;
        std::string error;
        EXPECT_FALSE(files.readText(path, &error)) << path;
        EXPECT_NE(error.find("not a safe resource path"), std::string::npos) << error;
    }
    // An absolute path and an empty one give no value at all. In the last case b is cancelled by
    // the ".." after it, and the "." drops out.
    EXPECT_FALSE(FileSystem::safeRelative("/etc/passwd"));
    EXPECT_FALSE(FileSystem::safeRelative(""));
    EXPECT_EQ(FileSystem::safeRelative("a/./b/../c"), "a/c");
}

TEST_F(FileSystemTest, ReadingAFolderOrAMissingFileFailsWithTheName) {
    fs::create_directories(root / "zh");
    std::string error;
    EXPECT_FALSE(files.readText("zh", &error));
    EXPECT_NE(error.find("zh"), std::string::npos) << error;
    // An absolute path skips the resource lookup, so this covers the other way to a missing file.
    // The message has to carry the name on both ways.
    EXPECT_FALSE(files.readText((root / "gone.plist").string(), &error));
    EXPECT_NE(error.find("gone.plist"), std::string::npos) << error;
    EXPECT_FALSE(files.readText("gone.plist", &error));
    EXPECT_NE(error.find("gone.plist"), std::string::npos) << error;
}

TEST_F(FileSystemTest, ContentIsReadOnlyFromRegularFilesOfBoundedSize) {
    PELMORA_NEEDS_PIPES();
    writeFile(root / "small.plist", "12345");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The kind of
    // file has to be settled without such a wait, or this test would hang.
    ASSERT_EQ(mkfifo((root / "pipe.png").c_str(), 0600), 0);
    fs::create_directories(root / "folder.png");
    // The limit is inclusive: 5 bytes pass with a limit of 5, and the first case below fails with
    // 4.
    EXPECT_EQ(files.readContent("small.plist", 5), "12345");
    const struct {
        const char* path;
        std::uintmax_t maxBytes;
        const char* fault;
    } cases[] = {
        {"small.plist", 4, "5 bytes, more than the 4"},
        {"pipe.png", 100, "not a regular file"},
        {"folder.png", 100, "not a regular file"},
        {"gone.png", 100, "no such file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(files.readContent(c.path, c.maxBytes, &error)) << c.path;
        // The message must name both the file and the reason, so that a log line is enough to find
        // the culprit.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// Walks down the order of precedence by taking away one source at a time: PELMORA_DATA_DIR, then
// the flag, then XDG_DATA_HOME, then HOME. The first two are used as given, while the last two get
// a pelmora folder added. The result ends in a slash, so callers can append a file name directly.
TEST_F(FileSystemTest, WritableDirectoryFromEnvironmentFlagOrXdg) {
    TempDir data, flag, xdg, home;
    // Both the variable and the flag are set here, and the variable wins.
    env.set("PELMORA_DATA_DIR", (data / "saves").string());
    files.setWritablePath(flag.str());
    EXPECT_EQ(files.writablePath(), (data / "saves").string() + "/");
    EXPECT_TRUE(fs::is_directory(data / "saves")); // created when missing

    env.unset("PELMORA_DATA_DIR");
    EXPECT_EQ(files.writablePath(), flag.str() + "/");

    files.setWritablePath("");
    env.set("XDG_DATA_HOME", xdg.str());
    EXPECT_EQ(files.writablePath(), xdg.str() + "/pelmora/");
    // The XDG rules make a relative path invalid, so it is passed over and HOME decides, just as
    // when the variable is not set.
    env.set("XDG_DATA_HOME", "relative/data").set("HOME", home.str());
    EXPECT_EQ(files.writablePath(), home.str() + "/.local/share/pelmora/");
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(files.writablePath(), home.str() + "/.local/share/pelmora/");
}

TEST_F(FileSystemTest, RemoveCopyAndAtomicWrite) {
    TempDir data;
    const std::string save = (data / "save.db").string();
    const std::string backup = (data / "save1.db").string();
    EXPECT_TRUE(files.writeFileAtomically(save, "first"));
    EXPECT_TRUE(files.writeFileAtomically(save, "second"));
    EXPECT_EQ(files.readText(save), "second");
    // The backup must be a copy of its own: the third write to the save leaves "second" in it.
    EXPECT_TRUE(files.copyFile(save, backup));
    EXPECT_TRUE(files.writeFileAtomically(save, "third"));
    EXPECT_EQ(files.readText(backup), "second");
    // A missing source is a failure that must not empty or remove the existing target.
    EXPECT_FALSE(files.copyFile((data / "none.db").string(), backup));
    EXPECT_EQ(files.readText(backup), "second");
    // Missing parent folders are not created here, unlike the writable folder itself.
    EXPECT_FALSE(files.writeFileAtomically((data / "no" / "such" / "dir.db").string(), "x"));

    // No temporary file is left behind.
    int entries = 0;
    // Only save.db and save1.db may remain, after the failed copy and the failed write as well as
    // the good ones.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data.path())) ++entries;
    EXPECT_EQ(entries, 2);

    EXPECT_TRUE(files.remove(backup));
    EXPECT_FALSE(files.exists(backup));
    // Removing what is already gone reports false.
    EXPECT_FALSE(files.remove(backup));
}


// Runs the test from another working directory and comes back.
class InFolder {
public:
    // The old folder is read in the initialiser, before the body changes it. The working directory
    // belongs to the whole process, so leaving it changed would affect every later relative path.
    explicit InFolder(const fs::path& folder) : back_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(back_); }

private:
    fs::path back_;
};

TEST_F(FileSystemTest, FoldersGivenRelativeWorkLikeAbsoluteOnes) {
    TempDir work;
    writeFile(work / "content" / "zh" / "strings.plist", "zh strings");
    // Declared after `work`, so it is destroyed first and the process has left the folder by the
    // time `work` goes.
    InFolder here(work.path());
    // Set only once the working directory is `work`, because "content" and "saves" are resolved
    // against it.
    env.set("PELMORA_RES_DIR", "content").unset("PELMORA_DATA_DIR");
    files.setWritablePath("saves");
    // A path built on them is a file-system path, not a resource path to look up again under the root.
    EXPECT_EQ(files.resourceRoot(), (work / "content").string());
    // The result is absolute and can be handed straight back to readText. Were it still relative,
    // it would be looked up under content/ a second time and missed.
    const std::string found = files.fullPathFor("zh/strings.plist");
    EXPECT_EQ(found, (work / "content" / "zh" / "strings.plist").string());
    EXPECT_EQ(files.readText(found), "zh strings");
    const std::string data = files.writablePath();
    EXPECT_EQ(data, (work / "saves").string() + "/");
    EXPECT_TRUE(files.writeFileAtomically(data + "settings.plist", "x"));
    EXPECT_TRUE(files.exists(data + "settings.plist"));
    EXPECT_EQ(files.readText(data + "settings.plist"), "x");
    // Given before the working directory changes, the flag keeps naming the same folder.
    fs::create_directory(work / "elsewhere");
    // Resolved again from here, "saves" would name elsewhere/saves. The two guards unwind in
    // reverse, so each returns to the folder it came from.
    InFolder later(work / "elsewhere");
    EXPECT_EQ(files.writablePath(), data);
}

TEST_F(FileSystemTest, TheDataFolderAndNewFilesAreThePlayersAlone) {
    TempDir home;
    // In octal these are 0700 for the folder and 0600 for a file: nothing for group or others,
    // whatever a usual umask would have allowed.
    const fs::perms mine = fs::perms::owner_all, mineToRead = fs::perms::owner_read | fs::perms::owner_write;
    files.setWritablePath((home / "share" / "pelmora").string());
    const std::string data = files.writablePath();
    // The mask leaves only the read, write and execute bits, so a set-group bit inherited from a
    // parent folder does not matter.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, mine);
    EXPECT_TRUE(files.writeFileAtomically(data + "settings.plist", "new"));
    EXPECT_EQ(fs::status(data + "settings.plist").permissions() & fs::perms::all, mineToRead);
    // A file that exists keeps what its owner gave it.
    fs::permissions(data + "settings.plist", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Overwriting has to carry the mode 0640 over to the new content instead of falling back to
    // the 0600 of a new file.
    EXPECT_TRUE(files.writeFileAtomically(data + "settings.plist", "again"));
    EXPECT_EQ(fs::status(data + "settings.plist").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace pel::test
