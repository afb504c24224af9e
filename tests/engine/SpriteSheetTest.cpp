/*
 * Loads property-list sprite sheets from a temporary folder into the shared frame cache and checks
 * the frames that come out. The tests write a sheet as text, have the cache load it by name, then
 * look frames up or read the logged fault. The fixture points the resource folder at the temporary
 * one and empties the cache before and after a test, since frames and the record of loaded sheets
 * would otherwise carry over.
 */
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pel::test {
namespace {

// Wraps the two fragments into a whole property list, so a test spells out only the entries it is
// about. Nothing is escaped or checked, which also lets the malformed cases through.
std::string sheet(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" + frames +
           "</dict>\n<key>metadata</key><dict>" + metadata + "</dict>\n</dict></plist>\n";
}

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("PELMORA_RES_DIR", dir.str());
        SpriteFrameCache::get().removeAll();
    }
    // Runs even when an ASSERT ends a test early, so logging is turned back on there too.
    void TearDown() override {
        SpriteFrameCache::get().removeAll();
        setLogQuiet(false);
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, before the
    // cache reads the file. An existing file of that name is overwritten.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A missing frame is recorded as a failure and an empty frame returned, so the checks that
    // follow can still run instead of reading through a null pointer.
    const SpriteFrame& frame(const std::string& name) {
        const SpriteFrame* f = SpriteFrameCache::get().getSpriteFrame(name);
        if (!f) ADD_FAILURE() << "no frame " << name;
        static const SpriteFrame none;
        return f ? *f : none;
    }

    TempDir dir;
    // Declared after the folder, so it is destroyed before it.
    ScopedEnv env;
};

TEST_F(SpriteSheetTest, Format2FramesWithOffsetsRotationAndSourceSize) {
    // The second frame has spaces inside its braces and leaves out offset and source size, to test
    // both the parsing and the defaults. The picture roles.png is never written, so a sheet has to
    // load without it.
    write("roles.plist", sheet(R"(
        <key>chef1.png</key><dict>
            <key>frame</key><string>{{2,4},{60,90}}</string>
            <key>offset</key><string>{-1.5,3}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{60,90}}</string>
            <key>sourceSize</key><string>{64,100}</string>
        </dict>
        <key>chef2.png</key><dict>
            <key>frame</key><string>{ {70, 4}, {32, 16} }</string>
            <key>rotated</key><false/>
        </dict>)",
        "<key>format</key><integer>2</integer><key>realTextureFileName</key><string>roles.png</string>"));
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist"));
    EXPECT_EQ(SpriteFrameCache::get().size(), 2u);
    const SpriteFrame& a = frame("chef1.png");
    // The rectangle is kept as the sheet writes it: a rotated frame still reports 60 x 90, not the
    // turned 90 x 60.
    EXPECT_EQ(a.rect, Rect(2, 4, 60, 90));
    EXPECT_EQ(a.offset, Vec2(-1.5f, 3));
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.sourceSize, Size(64, 100));
    EXPECT_EQ(a.texture, (dir / "roles.png").string());
    const SpriteFrame& b = frame("chef2.png");
    EXPECT_EQ(b.rect, Rect(70, 4, 32, 16));
    EXPECT_EQ(b.offset, Vec2(0, 0));       // missing offset
    EXPECT_EQ(b.sourceSize, Size(32, 16)); // missing source size: the frame's size
    EXPECT_FALSE(b.rotated);
    EXPECT_TRUE(SpriteFrameCache::get().isSheetLoaded("roles.plist"));
}

TEST_F(SpriteSheetTest, Format3FramesWithAliases) {
    std::filesystem::create_directory(dir / "ui");
    // Format 3 uses other keys for the same facts: textureRect for the rectangle, textureRotated
    // for the flag, and its own names for offset and source size.
    write("ui/UI.plist", sheet(R"(
        <key>closeBtn</key><dict>
            <key>aliases</key><array><string>closeBtnCopy</string></array>
            <key>spriteOffset</key><string>{1,-2}</string>
            <key>spriteSize</key><string>{50,40}</string>
            <key>spriteSourceSize</key><string>{52,46}</string>
            <key>textureRect</key><string>{{10,20},{50,40}}</string>
            <key>textureRotated</key><true/>
        </dict>)",
        "<key>format</key><integer>3</integer><key>textureFileName</key><string>UI.png</string>"));
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("ui/UI.plist"));
    // An alias becomes a frame of its own, with its own name and otherwise the same data.
    for (const char* name : {"closeBtn", "closeBtnCopy"}) {
        const SpriteFrame& f = frame(name);
        EXPECT_EQ(f.name, name);
        EXPECT_EQ(f.rect, Rect(10, 20, 50, 40));
        EXPECT_EQ(f.offset, Vec2(1, -2));
        EXPECT_TRUE(f.rotated);
        EXPECT_EQ(f.sourceSize, Size(52, 46));
        EXPECT_EQ(f.texture, (dir / "ui" / "UI.png").string()); // beside the sheet
    }
}

TEST_F(SpriteSheetTest, MissingOrMalformedSheetsAddNothingAndSayWhy) {
    // A valid frame that goes into most of the broken sheets, to show that one bad entry keeps the
    // good one out as well.
    const std::string good = "<key>ok</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    const std::string format2 = "<key>format</key><integer>2</integer><key>textureFileName</key><string>t.png</string>";
    // The atlas: a PNG of 64 x 32 pixels, as far as its header tells.
    write("t.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24));
    // Builds a sheet that is sound except for the keys given for its second frame.
    auto with = [&](const std::string& frameKeys) {
        return sheet(good + "<key>bad</key><dict>" + frameKeys + "</dict>", format2);
    };
    // The fault is a fragment that must occur somewhere in the log, not the whole message.
    struct Case {
        std::string text;
        const char* fault;
    };
    // The last cases are measured against the 64 x 32 atlas: a frame at x 60 and 8 wide ends at
    // 68, one at x -1 starts before the left edge. The frame of width -4 at x 8 would end at 4,
    // inside the atlas, so the sign of a size needs a check of its own. Infinity and NaN are tried
    // in the rectangle, the offset and the source size, since each of them is read separately.
    const Case cases[] = {
        {"<plist><dict>", "not XML"},
        {"<plist version=\"1.0\"><array/></plist>", "not a dictionary"},
        {"<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>", "no 'frames' dictionary"},
        {sheet(good + "<key>bad</key><dict><key>offset</key><string>{0,0}</string></dict>", format2),
         "frame 'bad' has no 'frame'"},
        {sheet(good + "<key>bad</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>", format2),
         "frame 'bad': bad 'frame' value '{{0,0},{4}}'"},
        {sheet(good + "<key>bad</key><dict><key>frame</key><integer>4</integer></dict>", format2), "bad 'frame'"},
        {sheet(good + "<key>bad</key><string>x</string>", format2), "frame 'bad' is not a dictionary"},
        {sheet(good, "<key>format</key><integer>7</integer>"), "unsupported format 7"},
        {sheet(good, "<key>format</key><string>two</string>"), "'metadata.format' is not an integer"},
        {sheet(good, "<key>format</key><integer>2</integer><key>textureFileName</key><string>../../etc/t.png</string>"),
         "leaves the sheet's folder"},
        {with("<key>frame</key><string>{{inf,0},{48,56}}</string>"), "frame 'bad' holds a number that is not finite"},
        {with("<key>frame</key><string>{{0,0},{4,nan}}</string>"), "frame 'bad' holds a number that is not finite"},
        {with("<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{-inf,0}</string>"),
         "frame 'bad' holds a number that is not finite"},
        {with("<key>frame</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{inf,4}</string>"),
         "frame 'bad' holds a number that is not finite"},
        {with("<key>frame</key><string>{{8,8},{-4,4}}</string>"), "frame 'bad' has a negative size"},
        {with("<key>frame</key><string>{{60,0},{8,8}}</string>"), "frame 'bad' reaches outside its 64x32 atlas"},
        {with("<key>frame</key><string>{{-1,0},{8,8}}</string>"), "frame 'bad' reaches outside its 64x32 atlas"},
        {with("<key>frame</key><string>{{0,0},{40,8}}</string><key>rotated</key><true/>"),
         "frame 'bad' reaches outside its 64x32 atlas"}, // turned, it is 40 pixels tall
    };
    for (const Case& c : cases) {
        write("broken.plist", c.text);
        // Capturing has to start before the load and be ended by fetching the text, as googletest
        // allows one capture of stderr at a time.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("broken.plist")) << c.fault;
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("broken.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.fault), std::string::npos) << logged;
        EXPECT_EQ(SpriteFrameCache::get().size(), 0u) << c.fault; // not even the good frame
        // A failed sheet must not count as loaded: a loaded one is accepted without being read
        // again, so the next case, written under the same name, would never be looked at.
        EXPECT_FALSE(SpriteFrameCache::get().isSheetLoaded("broken.plist"));
    }

    // This sheet was never written, so the load fails at finding the file; the log must still name
    // it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("sceneobj.plist"));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("'sceneobj.plist'"), std::string::npos) << logged;
}

TEST_F(SpriteSheetTest, ASheetIsReadOnceAndLaterSheetsReplaceFramesOfTheSameName) {
    write("a.plist", sheet("<key>icon</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>",
                           "<key>format</key><integer>2</integer>"));
    // Same frame name but another rectangle, so the rectangle tells which sheet a frame came from.
    // Format 1 is read with the same 'frame' key as format 2.
    write("b.plist", sheet("<key>icon</key><dict><key>frame</key><string>{{8,8},{6,6}}</string></dict>",
                           "<key>format</key><integer>1</integer>"));
    setLogQuiet(true); // neither names its texture
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("a.plist"));
    // With no texture named in the metadata, the sheet's own path is used with its extension
    // changed: a.plist gives a.png.
    EXPECT_EQ(frame("icon").texture, (dir / "a.png").string());
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("b.plist"));
    EXPECT_EQ(frame("icon").rect, Rect(8, 8, 6, 6));
    // Already loaded: not read again, so b's frame stays.
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile((dir / "a.plist").string()));
    // The repeated load gave the full path where the first gave the bare name, and both must be
    // recognised as one sheet. Reading it again would have brought back the 4 x 4 rectangle at the
    // origin.
    EXPECT_EQ(frame("icon").rect, Rect(8, 8, 6, 6));
}

} // namespace
} // namespace pel::test
