// The executable's flags, parsed straight from argument lists: what each accepts, and the message
// for each thing it refuses.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The options that differ from a bare start, in the order of the flags' table.
std::string describe(const CommandLine& o) {
    // Each option that is set adds one word with a leading space, so a bare start gives the empty
    // string. The order here is fixed, whatever the order of the arguments: `--seconds 0
    // --headless` comes out as " headless seconds=0". The expected strings of the accepting test
    // depend on it, so moving a line here breaks them.
    std::ostringstream out;
    if (o.help) out << " help";
    if (o.version) out << " version";
    // For the text options an empty string means not given.
    if (!o.dataDir.empty()) out << " data-dir=" << o.dataDir;
    if (!o.lang.empty()) out << " lang=" << o.lang;
    // Tests whether a seed was given, not its value, so seed 0 still prints " seed=0". The other
    // options printed through `*` work the same way, as " seconds=0" shows.
    if (o.seed) out << " seed=" << *o.seed;
    if (o.headless) out << " headless";
    // The stream's default format drops trailing zeros and keeps six significant digits: 2.5
    // prints as "2.5", but a case with a longer number would have to expect it rounded.
    if (o.seconds) out << " seconds=" << *o.seconds;
    if (!o.screenshot.empty()) out << " screenshot=" << o.screenshot;
    if (o.frames) out << " frames=" << *o.frames;
    if (!o.script.empty()) out << " script=" << o.script;
    if (o.autoplay) out << " autoplay";
    if (o.days) out << " days=" << *o.days;
    if (o.size) out << " size=" << o.size->width << "x" << o.size->height;
    return out.str();
}

// The table holds the edges of what is accepted: a repeated flag keeps its last value (en, then
// zh, gives zh), the largest seed is 2^64 - 1, and 160 and 8192 are both still valid sides for a
// size.
TEST(CommandLine, AcceptsEachFlagAndTheirCombinations) {
    const struct {
        // Only the flags and their values, without the program's name: a bare start is the empty
        // list.
        std::vector<std::string> args;
        const char* options;
    } cases[] = {
        {{}, ""},
        {{"--help"}, " help"},
        {{"-h", "--version"}, " help version"},
        {{"--data-dir", "my saves"}, " data-dir=my saves"},
        {{"--lang", "zh"}, " lang=zh"},
        {{"--lang", "en", "--lang", "zh"}, " lang=zh"},
        {{"--seed", "0"}, " seed=0"},
        {{"--seed", "18446744073709551615"}, " seed=18446744073709551615"},
        {{"--headless"}, " headless"},
        {{"--headless", "--seconds", "2.5"}, " headless seconds=2.5"},
        {{"--seconds", "0", "--headless"}, " headless seconds=0"},
        {{"--screenshot", "shot.png"}, " screenshot=shot.png"},
        {{"--screenshot", "shot.png", "--frames", "120", "--script", "taps.txt"},
         " screenshot=shot.png frames=120 script=taps.txt"},
        {{"--script", "taps.txt"}, " script=taps.txt"},
        {{"--autoplay"}, " autoplay"},
        {{"--autoplay", "--screenshot", "shot.png"}, " screenshot=shot.png autoplay"},
        {{"--autoplay", "--days", "3", "--seed", "7"}, " seed=7 autoplay days=3"},
        {{"--autoplay", "--headless", "--days", "1"}, " headless autoplay days=1"},
        {{"--size", "844x390", "--screenshot", "s.png"}, " screenshot=s.png size=844x390"},
        {{"--size", "160x8192"}, " size=160x8192"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a message left by one cannot show up in the next.
        std::string error;
        const std::optional<CommandLine> options = CommandLine::parse(c.args, error);
        // Must stop the test on a refusal, because the next line dereferences `options`. The
        // arguments are printed since the cases have no names.
        ASSERT_TRUE(options) << ::testing::PrintToString(c.args) << ": " << error;
        EXPECT_EQ(describe(*options), c.options) << ::testing::PrintToString(c.args);
        // Success must also leave the message empty.
        EXPECT_EQ(error, "");
    }
}

// One flaw per case: where a flag needs another, as `--seconds` needs `--headless`, the cases with
// a bad value pass both, so that the message is about the value. The refused seed
// 18446744073709551616 is one more than the largest accepted above.
TEST(CommandLine, RefusesWhatItCannotRunWithAMessageNamingIt) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--lang", "fr"}, "--lang takes zh or en, not 'fr'"},
        {{"--seed", "-1"}, "--seed takes a whole number, not '-1'"},
        {{"--seed", "12abc"}, "--seed takes a whole number, not '12abc'"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number, not '18446744073709551616'"},
        {{"--headless", "--seconds", "-1"}, "--seconds takes a number of seconds, not '-1'"},
        {{"--headless", "--seconds", "inf"}, "--seconds takes a number of seconds, not 'inf'"},
        {{"--headless", "--seconds", "nan"}, "--seconds takes a number of seconds, not 'nan'"},
        {{"--seconds", "1"}, "--seconds needs --headless"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--script"}, "--script needs a value"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames takes a number of frames from 1 up, not '0'"},
        {{"--frames", "2"}, "--frames needs --screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "--headless draws nothing: leave out --screenshot and --script"},
        {{"--headless", "--script", "taps.txt"}, "--headless draws nothing: leave out --screenshot and --script"},
        {{"--autoplay", "--days", "0"}, "--days takes a number of days from 1, not '0'"},
        {{"--days", "2"}, "--days needs --autoplay"},
        {{"--autoplay", "--headless"}, "--autoplay needs --days N without a window"},
        {{"--autoplay", "--days", "2", "--script", "t.txt"}, "--days plays without drawing: leave out --screenshot and --script"},
        {{"--autoplay", "--headless", "--days", "1", "--seconds", "5"}, "--autoplay plays whole days; it does not take --seconds"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "844"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '844'"},
        {{"--size", "844x"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '844x'"},
        {{"--size", "100x960"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '100x960'"},
        {{"--size", "640x9000"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '640x9000'"},
        {{"--size", "-640x960"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '-640x960'"},
        {{"--size", "640x960x2"}, "--size takes WIDTHxHEIGHT in pixels, each from 160 to 8192, not '640x960x2'"},
        {{"--headless", "--size", "640x960"}, "--size is the size of what is drawn: it needs the window or --screenshot"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Nothing is read from the result, so a case that is wrongly accepted is reported and the
        // rest still run.
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << ::testing::PrintToString(c.args);
        // The whole message is compared, so any rewording of one has to be repeated in the table.
        EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.args);
    }
}

} // namespace
