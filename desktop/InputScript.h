#pragma once
// Timed input read from a text file, played into the game as a player would give it: one command a
// line, '#' starts a comment. Coordinates are those of a screenshot: its pixels (640 × 960 unless
// --size says otherwise), y down from the top edge.
//
//   wait SECONDS                 let the game run
//   tap X Y                      press and release the left button
//   drag X1 Y1 X2 Y2 [SECONDS]   press, move over SECONDS (default 0.3), release
//   wheel X Y NOTCHES            turn the wheel at (X, Y): positive zooms in
//   key back                     the back key (Escape)
//   screenshot FILE              write what the frame shows as a PNG
//   look                         print what a player could tap on the screen as it stands
//   quit                         end the run
//
// Commands run one after another; only wait and drag take time. A screenshot shows the frame as it
// is at its line: the lines after it run once that frame has been drawn. A script read from standard
// input ("-") is played as its lines come: the game waits for each next line, so a program at the
// other end can look, then tap, as a player does.

#include "InputMapper.h"

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class InputScript {
public:
    struct Step {
        enum class Kind { Wait, Tap, Drag, Wheel, Back, Screenshot, Look, Quit } kind = Kind::Wait;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // wheel: x1, y1 and the notches in x2
        float seconds = 0;
        std::string file;
    };

    // What the script acts on: input in window coordinates, and the run's own requests.
    struct Target {
        InputMapper& input;
        float windowPerUnit = 1; // window coordinates per screenshot pixel
        std::function<void(const std::string& file)> screenshot;
        std::function<void()> quit;
        std::function<void(float pixelsPerUnit)> look; // says what to tap, in screenshot pixels
    };

    // The script in `text`; nothing with `error` naming `source`, the line and the fault.
    static std::optional<InputScript> parse(const std::string& text, const std::string& source, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    // A script played as its lines arrive on `in` (read when the game gets to them), until its end.
    static InputScript stream(std::istream& in, std::string source);

    // Plays what falls into the next `dt` seconds.
    void advance(float dt, const Target& target);
    bool finished() const { return next_ >= steps_.size() && !in_; }
    bool streamed() const { return streamed_; }
    // Seconds from the start to the end of the last step.
    double duration() const;
    // Frames of `step` seconds that play the script to its end: its time, and a frame of its own for
    // each screenshot.
    double frames(double step) const;

private:
    // Reads streamed lines until one holds a step or the input ends; false at the end.
    bool pull();
    std::istream* in_ = nullptr; // a streamed script's input, until its end
    bool streamed_ = false;
    std::string source_;
    int lineNo_ = 0;
    std::vector<Step> steps_;
    size_t next_ = 0;
    float intoStep_ = 0;   // seconds spent in the current timed step
    float carried_ = 0;    // seconds of the last frame left when a screenshot stopped it
    bool dragging_ = false;
};

} // namespace desktop
