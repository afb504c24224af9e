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
    bool autoplay = false;           // --autoplay
    std::optional<int> days;         // --days N (with --autoplay)

    // The options, or nothing with `error` saying what is wrong.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
