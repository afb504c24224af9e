/*
 * Checks the property list reader and writer: XML text is turned into a PlistValue tree, the tree
 * is written back, and files are loaded from disk. A result carries either a value or an error
 * that begins with the name the caller passed in, so the tests look for that name as well as the
 * fault. Reading a parsed tree is forgiving, with defaults for what is missing or of another kind,
 * while parsing is strict and refuses the whole document at the first fault.
 */
#include "engine/PropertyList.h"

#include "support/Platform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace pel::test {
namespace {

std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST(PropertyListTest, ReadsEveryKindOfValue) {
    auto r = PropertyList::parse(document(R"(<dict>
        <key>name</key><string>红烧肉 &amp; "rice"</string>
        <key>blank</key><string></string>
        <key>spaced</key><string> </string>
        <key>price</key><integer>-42</integer>
        <key>big</key><integer>9007199254740993</integer>
        <key>rate</key><real>0.25</real>
        <key>exp</key><real>1e3</real>
        <key>open</key><true/>
        <key>closed</key><false/>
        <key>levels</key><array><integer>1</integer><string>two</string><array/><dict/></array>
        <key>nested</key><dict><key>inner</key><dict><key>deep</key><real>-2.5</real></dict></dict>
    </dict>)"), "food.plist");
    ASSERT_TRUE(r.ok()) << r.error;
    const PlistValue& v = r.value;
    EXPECT_EQ(v.size(), 11u);
    EXPECT_EQ(v["name"].asString(), "红烧肉 & \"rice\"");
    // An empty string is a value and not a missing one, so the default "x" must not appear.
    EXPECT_TRUE(v["blank"].isString());
    EXPECT_EQ(v["blank"].asString("x"), "");
    // Text of nothing but white space is easily lost in an XML parser. Here it has to survive.
    EXPECT_EQ(v["spaced"].asString(), " ");
    EXPECT_TRUE(v["price"].isInteger());
    EXPECT_EQ(v["price"].asInt(), -42);
    // This is 2^53 + 1. Passed through a double it would come back as 9007199254740992.
    EXPECT_EQ(v["big"].asInt64(), 9007199254740993LL); // beyond a double's exact range
    EXPECT_TRUE(v["rate"].isReal());
    EXPECT_DOUBLE_EQ(v["rate"].asReal(), 0.25);
    EXPECT_DOUBLE_EQ(v["exp"].asReal(), 1000);
    EXPECT_TRUE(v["open"].isBool());
    EXPECT_TRUE(v["open"].asBool());
    // The default is the opposite of the stored value, so a lookup that fell back to it would be
    // noticed.
    EXPECT_FALSE(v["closed"].asBool(true));
    const PlistValue& levels = v["levels"];
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].asInt(), 1);
    EXPECT_EQ(levels[1].asString(), "two");
    // Empty containers keep their kind and do not turn into null.
    EXPECT_TRUE(levels[2].isArray());
    EXPECT_TRUE(levels[3].isDict());
    EXPECT_DOUBLE_EQ(v["nested"]["inner"]["deep"].asReal(), -2.5);
    // Lookups that miss read as defaults instead of failing.
    EXPECT_TRUE(v["missing"]["deeper"][3].isNull());
    // The default also answers when the value exists but is of another kind, as with this string
    // read as an integer, or when the index is past the end of the four levels.
    EXPECT_EQ(v["name"].asInt(7), 7);
    EXPECT_EQ(levels[9].asString("none"), "none");
}

TEST(PropertyListTest, WrittenValuesReadBackTheSame) {
    PlistValue v;
    // The quotes, angle brackets and ampersand have to be escaped on writing, or the text would
    // not parse again.
    v.set("text", "quotes \" < > & and 中文");
    v.set("count", 3);
    // 0.1 has no exact binary form, so the writer must put out enough digits for the same double
    // to be read back.
    v.set("ratio", 0.1);
    v.set("on", true);
    v.set("off", false);
    v.set("empty", "");
    PlistValue list;
    list.push(1);
    list.push(PlistValue(PlistValue::Dict{}));
    v.set("list", list);
    auto r = PropertyList::parse(PropertyList::write(v), "written");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value, v);
}

TEST(PropertyListTest, MalformedDocumentsGiveAnErrorNamingTheFile) {
    // The text is a std::string because document() returns a temporary, and a plain pointer into
    // it would dangle once the table is built.
    struct Case {
        std::string text;
        const char* fault;
    };
    // The cases go from text that is no XML, through a wrong outline, to faults in single values.
    // Numbers must be used up completely, so "1x" is refused, and 99999999999999999999 is refused
    // for exceeding 64 bits instead of wrapping. A repeated key is an error too, not a silent
    // choice of one of the two.
    const Case cases[] = {
        {"<plist><dict><key>a</key>", "not XML"},
        {"", "not XML"},
        {"<?xml version=\"1.0\"?><root/>", "no <plist> element"},
        {document(""), "holds no value"},
        {document("<string>a</string><string>b</string>"), "more than one value"},
        {document("<dict><key>a</key><integer>1x</integer></dict>"), "bad integer '1x'"},
        {document("<array><integer></integer></array>"), "bad integer ''"},
        {document("<array><integer>99999999999999999999</integer></array>"), "bad integer"},
        {document("<array><real>fast</real></array>"), "bad real 'fast'"},
        {document("<dict><key>a</key></dict>"), "key 'a' has no value"},
        {document("<dict><key>a</key><key>b</key><true/></dict>"), "key 'a' has no value"},
        {document("<dict><string>a</string><true/></dict>"), "expected <key>"},
        {document("<dict><key>a</key><true/><key>a</key><false/></dict>"), "duplicate key 'a'"},
        {document("<array><yes/></array>"), "unknown element <yes>"},
        {document("<array><true>1</true></array>"), "must be empty"},
    };
    for (const Case& c : cases) {
        auto r = PropertyList::parse(c.text, "bad.plist");
        EXPECT_FALSE(r.ok()) << c.text;
        // A failure hands out nothing of what was read before the fault.
        EXPECT_TRUE(r.value.isNull());
        // Finding the name at position 0 means that the message starts with it.
        EXPECT_EQ(r.error.rfind("bad.plist: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
    }
}

TEST(PropertyListTest, ErrorsSayOnWhichLine) {
    auto r = PropertyList::parse(document("<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>"), "strings.plist");
    EXPECT_NE(r.error.find("strings.plist: line 6: bad integer 'x'"), std::string::npos) << r.error;
}

TEST(PropertyListTest, LoadsFilesAndNamesAMissingOne) {
    TempDir dir;
    const std::string path = (dir / "shicai.plist").string();
    // The temporary stream is closed at the end of the statement, so load() sees the complete
    // file.
    std::ofstream(path) << document("<array><integer>5</integer></array>");
    auto r = PropertyList::load(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value[0].asInt(), 5);

    auto missing = PropertyList::load((dir / "caiyao.plist").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("caiyao.plist"), std::string::npos) << missing.error;

    // The array is never closed. The file can be read but not parsed, and the error must name it
    // just as it does a missing one.
    std::ofstream(path, std::ios::trunc) << document("<array><integer>5</integer>");
    auto broken = PropertyList::load(path);
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("shicai.plist"), std::string::npos) << broken.error;
}

// A pipe would keep the game waiting for a writer forever, a huge file would be read whole.
TEST(PropertyListTest, PipesAndHugeFilesAreRefusedNamingThem) {
    PELMORA_NEEDS_PIPES();
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "strings.plist").c_str(), 0600), 0);
    std::ofstream(dir / "roles.plist") << document("<array/>");
    // One byte above the limit. The file begins with a valid document, so the expected message can
    // only come from its size.
    std::filesystem::resize_file(dir / "roles.plist", PropertyList::kLargestFile + 1); // sparse: takes no disk
    for (const auto& [file, fault] : {std::pair{"strings.plist", "not a regular file"}, {"roles.plist", "more than"}}) {
        auto r = PropertyList::load((dir / file).string());
        EXPECT_FALSE(r.ok()) << file;
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(fault), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace pel::test
