/*
 * Checks the codec for name:number; records, then the string helpers, then the random ones, with
 * no save file or scene. The first two tests walk tables of literal cases and name the input of a
 * failing one. The last draws from a generator shared by the whole process, so it seeds again
 * before each result it compares.
 */
#include "save/HXExtVO.h"
#include "save/UTMathStrings.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

TEST(KeyValueData, DecodesEncodesAndAnswersLikeTheUnlockRecord) {
    struct Case {
        const char* data;
        HXExtVO::Map expected; // decoded
        const char* encoded;   // written back, in name order
    } cases[] = {
        {"", {}, ""},
        {"guaji:1;phrase:12;", {{"guaji", 1}, {"phrase", 12}}, "guaji:1;phrase:12;"},
        {"b:2;;a:1;", {{"a", 1}, {"b", 2}}, "a:1;b:2;"},           // empty piece skipped
        {"x:abc;y:7z;", {{"x", 0}, {"y", 7}}, "x:0;y:7;"},          // leading digits or 0
        {"k:1;k:5;", {{"k", 5}}, "k:5;"},                            // a later duplicate wins
        {"neg:-3;lone;", {{"lone", 0}, {"neg", -3}}, "lone:0;neg:-3;"}, // no colon: value 0
        {"done:1", {{"done", 1}}, "done:1;"},                        // no final semicolon
        {"big:99999999999;", {{"big", 2147483647}}, "big:2147483647;"}, // clamped, never undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::unique_ptr<HXExtVO> record = HXExtVO::create(1, c.data);
        EXPECT_EQ(record->id, 1);
        EXPECT_EQ(record->values, c.expected);
        EXPECT_EQ(record->getData(), c.encoded);
    }

    std::unique_ptr<HXExtVO> record = HXExtVO::create(3, "yf:1;");
    // Reading an absent name answers 0 and must not add it, or getData would write out a name that
    // nobody set.
    EXPECT_EQ(record->getValFor("missing"), 0);
    EXPECT_EQ(record->values.count("missing"), 0u);
    // A value of 0 is still written, and lh comes out before yf although it was set later.
    record->setValFor("yf", 0);
    record->setValFor("lh", 1);
    EXPECT_EQ(record->getData(), "lh:1;yf:0;");
    // A second init drops lh and yf instead of merging the new text into them.
    record->init(4, "");
    EXPECT_EQ(record->id, 4);
    EXPECT_EQ(record->getData(), "");
}

TEST(UtmathStrings, SplitAndReplaceCases) {
    struct SplitCase {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    } splits[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;b;", ";", {"a", "b", ""}},
        {";;", ";", {"", "", ""}},
        {"", ";", {""}},
        {"plain", ";", {"plain"}},
        {"1<>2<>3", "<>", {"1", "2", "3"}},
    };
    for (const SplitCase& c : splits) {
        // Starting with one element shows that split appends to the vector and does not clear it.
        std::vector<std::string> out{"kept"};
        utmath::split(c.text, c.delimiter, out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }

    // The two results differ when a replacement joins the text after it into a new match. With aa
    // to a, aaa becomes aa; replace_all matches again and ends at a, while replace_all_distinct
    // goes on behind its replacement and stops at aa.
    struct ReplaceCase {
        const char* text;
        const char* from;
        const char* to;
        const char* all;
        const char* distinct;
    } replaces[] = {
        {"a-b-c", "-", "+", "a+b+c", "a+b+c"},
        {"aaa", "aa", "a", "a", "aa"},             // replace_all replaces what its replacements form
        {"xyy", "xy", "x", "x", "xy"},
        {"12", "1", "11", "112", "112"},           // a replacement containing its target: one pass
        {"none here", "zz", "y", "none here", "none here"},
        {"%s:%d;", "%d", "", "%s:;", "%s:;"},
    };
    for (const ReplaceCase& c : replaces) {
        EXPECT_EQ(utmath::replace_all(c.text, c.from, c.to), c.all) << c.text;
        EXPECT_EQ(utmath::replace_all_distinct(c.text, c.from, c.to), c.distinct) << c.text;
    }
}

TEST(UtmathShuffle, DrawsFromTheSharedGenerator) {
    pel::Random::shared().seed(7);
    for (int i = 0; i < 50; ++i) {
        // Limits 1 and -1 leave 0 as the only answer, 6 gives 0 to 5, and for 0 only a negative
        // draw fails.
        EXPECT_EQ(utmath::shuffleRandomize(1), 0);
        EXPECT_EQ(utmath::shuffleRandomize(-1), 0);
        long draw = utmath::shuffleRandomize(6);
        EXPECT_TRUE(draw >= 0 && draw < 6) << draw;
        EXPECT_GE(utmath::shuffleRandomize(0), 0);
    }
    pel::Random::shared().seed(11);
    const long first = utmath::shuffleRandomize(1000);
    // The draw above moved the generator on, so it must be seeded again to repeat the number.
    pel::Random::shared().seed(11);
    EXPECT_EQ(utmath::shuffleRandomize(1000), first);

    // A shuffle is a permutation, and the same seed gives the same order.
    std::vector<int> items(20), again;
    std::iota(items.begin(), items.end(), 0);
    again = items;
    pel::Random::shared().seed(3);
    utmath::shuffle(items);
    pel::Random::shared().seed(3);
    utmath::shuffle(again);
    EXPECT_EQ(items, again);
    std::vector<int> ordered(20);
    std::iota(ordered.begin(), ordered.end(), 0);
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), ordered.begin()));
    // A shuffle that moved nothing would pass both checks above; the fixed seed keeps this one
    // from failing by chance.
    EXPECT_NE(items, ordered);
}
