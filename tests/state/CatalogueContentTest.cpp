// Content lists a modder or a damaged disk has written: numbers beyond what the rules work with are
// brought into range and logged by file and entry, and a list the game cannot run with stops the
// start with a message naming it instead of a restaurant where nothing can happen.

#include "daystart/GameStateFixture.h"

#include <functional>

namespace {

using pel::test::GameStateTest;
using Field = GameStateTest::Field;

// Checks how the content lists are read at start-up, by swapping one list at a time for a broken
// one inside a private copy of the content folder. Nothing is started in SetUp, so each case makes
// its own first read of the list it replaced.
class CatalogueContentTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Taken before withContent points PELMORA_RES_DIR at the temporary copy. withList needs
        // this path to the untouched files when it restores a list.
        shipped = pel::FileSystem::get().resourceRoot();
        // An empty map replaces nothing but still copies both language folders in full, so each
        // case breaks one list among otherwise good ones.
        withContent({});
    }
    // Runs `check` with one list replaced in both languages, then puts the shipped one back.
    void withList(const std::string& file, const std::string& text, const std::function<void()>& check) {
        // The stream is a temporary, closed at the end of the statement, so the whole text is on
        // disk before check() reads it.
        for (const char* lang : {"zh", "en"}) std::ofstream(content / lang / file) << text;
        check();
        // The replaced file is still in place, and copy_file would fail on it without
        // overwrite_existing. Skipping the restore would let one case's broken list spoil the
        // next.
        for (const char* lang : {"zh", "en"})
            std::filesystem::copy_file(shipped / lang / file, content / lang / file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path shipped;
};

// A field holding any number, even one beyond an int.
Field big(const char* key, long long value) {
    // Field's constructor takes an int, so 0 stands in until the next line writes the full number
    // as text.
    Field f(key, 0);
    f.xml = "<integer>" + std::to_string(value) + "</integer>";
    return f;
}

// One more than the largest 32-bit int. Negated it is the lowest int, and one less than that no
// longer fits, so the cases sit on both sides of each limit.
constexpr long long kTwoTo31 = 2147483648LL;

// Each case is a list of one entry with one number out of range. The limit belongs to the field
// and not to the integer type: a price of 2147483648 becomes 10000 in caiyao.plist but 10000000 in
// kuojian.plist.
TEST_F(CatalogueContentTest, ExtremeNumbersAreBroughtIntoTheGamesRangesAndLogged) {
    const struct {
        const char* file;
        std::vector<Field> entry;
        const char* logged;
        std::function<int(HXGameData&)> read;
        int expected;
    } cases[] = {
        {"rencai.plist",
         {{"id", 1}, {"type", 1}, {"head", 101}, {"body", 701}, big("minjie", 2147483647), {"jisuan", 50}},
         "rencai.plist: entry 1 (id 1): \"minjie\" is 2147483647, outside 0..100; 100 is used",
         [](HXGameData& gd) {
             // getTodayRencais holds a day's draw, so the draw is made first. With one entry in
             // the catalogue, the first candidate can come from nowhere else.
             gd.calcTodayRencaiList();
             return gd.getTodayRencais().at(0)->minjie;
         },
         100},
        {"caiyao.plist", {{"id", 11}, {"shicai", 1}, big("price", kTwoTo31), {"spend", 2}},
         "caiyao.plist: entry 1 (id 11): \"price\" is 2147483648, outside 0..10000; 10000 is used",
         [](HXGameData& gd) { return gd.getCaiYaoList().at(0)->price; }, 10000},
        {"shicai.plist", {{"id", 1}, big("priceMin", -kTwoTo31), {"priceMax", 4}},
         "\"priceMin\" is -2147483648, outside 0..10000; 0 is used",
         [](HXGameData& gd) { return gd.getShiCai(1)->priceMin; }, 0},
        {"staticitem.plist", {{"id", 1}, {"resId", 11001}, {"type", 1}, big("price", -kTwoTo31 - 1)},
         "\"price\" is -2147483649, outside 0..1000000; 0 is used",
         [](HXGameData& gd) { return gd.getDetailedStaticItems().at(0)->price; }, 0},
        {"daoju.plist", {{"id", 7}, {"price", 100}, big("minjie", 2147483647)}, "daoju.plist: entry 1 (id 7)",
         [](HXGameData& gd) { return gd.getDetailedDaoJu(7)->minjie; }, 100},
        {"kuojian.plist", {{"toLevel", 2}, big("price", kTwoTo31), {"renqi", 10}}, "\"price\" is 2147483648",
         [](HXGameData& gd) { return gd.resturantExpandPrice(2); }, 10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        withList(c.file, plistOf({c.entry}), [&] {
            // The list is read during relaunch(), so the capture has to be open before it and
            // closed right after, ahead of the checks.
            testing::internal::CaptureStderr();
            HXGameData* game = relaunch();
            const std::string logged = testing::internal::GetCapturedStderr();
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
            EXPECT_EQ(c.read(*game), c.expected);
        });
    }
}

// Covers two kinds of failure: files whose structure is wrong, and well-formed lists in which no
// entry survives.
TEST_F(CatalogueContentTest, AListTheGameCannotRunWithStopsTheStartNamingIt) {
    // The shicai field is left out, which makes the entry unusable. Two of them show that the
    // count of entries does not matter, only whether one can be used.
    const std::vector<Field> noIngredient = {{"id", 11}, {"price", 16}, {"spend", 2}, {"name", "a dish"}};
    const struct {
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"caiyao.plist", plistOf({noIngredient, noIngredient}), "caiyao.plist has no usable entry"},
        {"caiyao.plist", "<plist><array></array></plist>", "caiyao.plist has no usable entry"},
        {"rencai.plist", plistOf({{{"id", 1}, {"type", 9}, {"head", 101}, {"body", 701}}}), "rencai.plist has no usable entry"},
        {"shicai.plist", "<plist><array><dict>", "shicai.plist: not XML"},
        {"daoju.plist", "<plist><dict/></plist>", "daoju.plist is not a list of entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        withList(c.file, c.text, [&] {
            // The death test runs start() in a child process, so the exit with code 1 ends only
            // the child and the loop goes on to restore the list. The message is matched as a
            // regular expression against the child's stderr.
            EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), std::string("broken content: .*") + c.message);
        });
    }
}

} // namespace
