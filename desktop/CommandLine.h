#pragma once
// The executable's flags. Parsing never exits: it returns the options or an error text for the usage
// message, so main() decides what to print and with which status.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string dataDir;             // --data-dir DIR
    std::string lang;                // --lang zh|en
    std::optional<uint64_t> seed;    // --seed N
    bool headless = false;           // --headless
    std::optional<double> seconds;   // --seconds N (with --headless)
    std::string screenshot;          // --screenshot FILE: draw offscreen, write FILE, exit
    std::optional<long> frames;      // --frames N (with --screenshot)
    std::string script;              // --script FILE: timed input
    bool autoplay = false;           // --autoplay: in the window, offscreen, or for --days N without drawing
    std::optional<int> days;         // --days N (with --autoplay)
    struct Size {
        int width = 0, height = 0;
    };
    std::optional<Size> size;        // --size WxH: the window's and the offscreen picture's size

    static constexpr int kMinSide = 160, kMaxSide = 8192; // of --size, in pixels

    // The options, or nothing with `error` saying what is wrong.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
