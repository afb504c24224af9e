#pragma once
// A recorded session, as a replay file holds it: what the game needs to start as it did (the version,
// the seed, the language, the starting save, the frame size) and every input with the frame it came
// before. The game steps by exactly 1/60 s everywhere, so frames are the replay's clock.
//
// The file is text, one item a line, numbers written without the locale:
//
//   pelmora replay 1
//   version 0.1.0
//   seed 7
//   lang en
//   start new game            (or: start save 0123456789abcdef, the hash of the save's bytes)
//   size 640 960              (the frame size in pixels)
//   FRAME began ID X Y [ID X Y ...]    touches down (design units; also moved, ended, cancelled)
//   FRAME back                the back key
//   FRAME zoom X Y FACTOR     a zoom about (X, Y)
//   FRAME wheel X Y NOTCHES   the wheel over a point
//   FRAME size W H            the frame changed its size
//   end FRAME                 the frame the session ended at

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Replay {
public:
    static constexpr const char* kNewGame = "new game";

    struct Entry {
        long frame = 0;
        bool resize = false;              // a frame size change, else an input
        pel::EventDispatcher::Input input;
        pel::Size size;
    };

    std::string version = PELMORA_VERSION;
    std::uint64_t seed = 0;
    std::string lang;
    std::string start = kNewGame; // "new game", or "save " and the hash of the save's bytes
    pel::Size frameSize;
    std::vector<Entry> entries; // in the order they came
    long endFrame = 0;

    std::string text() const;
    // The replay in `text`; nothing with `error` naming `source`, the line and the fault.
    static std::optional<Replay> parse(const std::string& text, const std::string& source, std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;

    // What the game in the save folder `folder` starts from: "new game" when it holds no save, else
    // "save " and a hash of the save's bytes (with its write-ahead log, if one is left).
    static std::string startOf(const std::string& folder);
    // Why this replay cannot be played by this game on a folder that starts from `start`, or empty.
    std::string refusal(const std::string& start) const;
};
