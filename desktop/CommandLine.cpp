/*
 * Turns the argument list into a CommandLine in two passes. The loop in parse() takes the flags
 * from left to right and checks each value by itself; the checks after it refuse combinations that
 * make no sense together, so the order of the flags does not matter to them. The first problem
 * found ends parsing with nothing returned and `error` filled in. Number values go through
 * parseNumber(), which the flag branches reach mostly by way of the `number` helper.
 */
#include "CommandLine.h"

#include "engine/CharConv.h"

#include <cmath>
#include <type_traits>

namespace {

// The whole text has to be the number: for "12x" parsing stops at the x, short of `end`, and the
// result is false.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = pel::fromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

const char* CommandLine::usage() {
    // Written by hand, apart from parse(): a flag or default changed there has to be changed here
    // too.
    return "usage: pelmora [options]\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --data-dir DIR      keep the save and settings in DIR\n"
           "                      ($PELMORA_DATA_DIR wins; default ~/.local/share/pelmora)\n"
           "  --lang zh|en        language of the texts (default: from the environment)\n"
           "  --seed N            seed the random generators (replays and tests)\n"
           "  --headless          run without a window\n"
           "  --seconds N         with --headless: run N simulated seconds, then exit\n"
           "  --screenshot FILE   draw offscreen (no display needed), write FILE as a PNG, exit\n"
           "  --frames N          with --screenshot: run N frames first (default 1)\n"
           "  --script FILE       play timed input from FILE (taps, drags, keys, waits, screenshots)\n"
           "  --autoplay          an automatic player plays the game, in the window or offscreen\n"
           "  --days N            with --autoplay: play N game days without drawing, one summary line each\n"
           "  --size WxH          the window's and the offscreen picture's size in pixels (default 640x960)\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not read it again as a flag. With "--lang --headless" the language becomes "--headless",
        // which the check of that flag then refuses.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The flag's value as a number that passes `fits`; else `error` quotes it after `what`.
        auto number = [&](auto& out, auto fits, const char* what) {
            std::string text;
            if (!value(text)) return false;
            // `out` is one of the optional fields, and its value_type decides what is parsed. The
            // field is set only after the number passes `fits`, so a given 0 stays distinct from a
            // flag left out.
            typename std::remove_reference_t<decltype(out)>::value_type parsed{};
            if (!parseNumber(text, parsed) || !fits(parsed)) {
                error = flag + " takes " + what + ", not '" + text + "'";
                return false;
            }
            out = parsed;
            return true;
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this flag, so a mistake in a later argument still gives an
            // error instead of the help.
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
            // Empty is also the field's default, so an empty value could not be told from a
            // missing flag.
            if (options.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (flag == "--lang") {
            if (!value(options.lang)) return std::nullopt;
            if (options.lang != "zh" && options.lang != "en") {
                error = "--lang takes zh or en, not '" + options.lang + "'";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!number(options.seed, [](uint64_t) { return true; }, "a whole number")) return std::nullopt;
        } else if (flag == "--seconds") {
            // Infinity would pass s >= 0, hence isfinite. Zero seconds is accepted.
            if (!number(options.seconds, [](double s) { return std::isfinite(s) && s >= 0; }, "a number of seconds"))
                return std::nullopt;
        } else if (flag == "--screenshot" || flag == "--script") {
            std::string& file = flag == "--screenshot" ? options.screenshot : options.script;
            if (!value(file)) return std::nullopt;
            if (file.empty()) {
                error = flag + " needs a file name";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            if (!number(options.frames, [](long n) { return n >= 1; }, "a number of frames from 1 up")) return std::nullopt;
        } else if (flag == "--size") {
            std::string text;
            if (!value(text)) return std::nullopt;
            const size_t x = text.find('x');
            Size size;
            auto side = [](int n) { return n >= kMinSide && n <= kMaxSide; };
            // For "640x960" the x is at 3, giving "640" and "960"; "640x960x2" fails because
            // "960x2" is not a whole number. The npos test has to come first: npos + 1 wraps to 0,
            // and the height would be read from the whole text.
            if (x == std::string::npos || !parseNumber(text.substr(0, x), size.width) ||
                !parseNumber(text.substr(x + 1), size.height) || !side(size.width) || !side(size.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + ", not '" + text + "'";
                return std::nullopt;
            }
            options.size = size;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--days") {
            if (!number(options.days, [](int n) { return n >= 1; }, "a number of days from 1")) return std::nullopt;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    // Tests whether the option was given, not its value, so "--seconds 0" needs --headless as
    // well.
    if (options.seconds && !options.headless) {
        error = "--seconds needs --headless";
        return std::nullopt;
    }
    if (options.frames && options.screenshot.empty()) {
        error = "--frames needs --screenshot";
        return std::nullopt;
    }
    if (options.headless && (!options.screenshot.empty() || !options.script.empty())) {
        error = "--headless draws nothing: leave out --screenshot and --script";
        return std::nullopt;
    }
    if (options.days && !options.autoplay) {
        error = "--days needs --autoplay";
        return std::nullopt;
    }
    // With --days the automatic player may run headless; without it there would be neither a
    // window nor an end.
    if (options.autoplay && options.headless && !options.days) {
        error = "--autoplay needs --days N without a window";
        return std::nullopt;
    }
    if (options.days && (!options.screenshot.empty() || !options.script.empty())) {
        error = "--days plays without drawing: leave out --screenshot and --script";
        return std::nullopt;
    }
    if (options.size && (options.headless || options.days)) {
        error = "--size is the size of what is drawn: it needs the window or --screenshot";
        return std::nullopt;
    }
    // Reached only with --headless and --days also given, since the checks above have already
    // refused the other combinations of these two flags.
    if (options.autoplay && options.seconds) {
        error = "--autoplay plays whole days; it does not take --seconds";
        return std::nullopt;
    }
    return options;
}
