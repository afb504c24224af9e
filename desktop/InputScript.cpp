/*
 * Turns script text into a list of steps and plays that list against time handed in frame by
 * frame. A script is either parsed whole, where the first bad line rejects it, or tied to a stream
 * that is read only once playback has used up the steps it holds. Both ways share one line parser
 * and one step list. Between calls of advance() a cursor into the list, the time spent in the
 * current step and the time left by a screenshot carry the playback on.
 */
#include "InputScript.h"

#include "engine/CharConv.h"
#include "engine/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <cstdio>
#include <sstream>

namespace desktop {

namespace {

constexpr float kDefaultDragSeconds = 0.3f;

// A finite number: "inf" or "nan" would turn into no place on the screen and no end of a wait.
bool number(const std::string& word, float& out) {
    auto [end, ec] = pel::fromChars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up: "12px" starts as a number but is refused.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

} // namespace

namespace {

// One line's step: true with `step` filled, true with no step for a blank or comment line, false
// with `error` for a line that is not a command.
bool parseLine(std::string line, InputScript::Step& step, bool& isStep, std::string& error) {
    using Step = InputScript::Step;
    isStep = false;
    // The cut is made at the first '#' anywhere, so a screenshot's file name cannot contain one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on white space also drops the '\r' that a file with Windows line ends leaves on
    // each line.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) return true;
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    // Reads the numbers after the command into `out`; `optional` of them may be missing.
    auto numbers = [&](std::initializer_list<float*> out, size_t optional) {
        // For drag, five slots with one optional accept four or five numbers: 4 + 1 is not below
        // 5, but 3 + 1 is. The subtraction cannot wrap, since an empty line has already returned.
        if (w.size() - 1 > out.size() || w.size() - 1 + optional < out.size()) return false;
        size_t i = 1;
        for (float* value : out) {
            if (i >= w.size()) break;
            if (!number(w[i++], *value)) return false;
        }
        return true;
    };
    step = Step{};
    const std::string& command = w[0];
    if (command == "wait") {
        step.kind = Step::Kind::Wait;
        if (!numbers({&step.seconds}, 0) || step.seconds < 0) return fail("wait takes a number of seconds");
    } else if (command == "tap") {
        step.kind = Step::Kind::Tap;
        if (!numbers({&step.x1, &step.y1}, 0)) return fail("tap takes X Y");
    } else if (command == "drag") {
        step.kind = Step::Kind::Drag;
        // Set before the numbers are read: a missing fifth number leaves its slot untouched, so
        // this value stays.
        step.seconds = kDefaultDragSeconds;
        if (!numbers({&step.x1, &step.y1, &step.x2, &step.y2, &step.seconds}, 1) || step.seconds < 0)
            return fail("drag takes X1 Y1 X2 Y2 and optionally SECONDS");
    } else if (command == "wheel") {
        step.kind = Step::Kind::Wheel;
        if (!numbers({&step.x1, &step.y1, &step.x2}, 0)) return fail("wheel takes X Y NOTCHES");
    } else if (command == "key") {
        step.kind = Step::Kind::Back;
        if (w.size() != 2 || w[1] != "back") return fail("key takes 'back'");
    } else if (command == "screenshot") {
        step.kind = Step::Kind::Screenshot;
        if (w.size() != 2) return fail("screenshot takes one file name without spaces");
        step.file = w[1];
    } else if (command == "look") {
        step.kind = Step::Kind::Look;
        if (w.size() != 1) return fail("look takes nothing");
    } else if (command == "quit") {
        step.kind = Step::Kind::Quit;
        if (w.size() != 1) return fail("quit takes nothing");
    } else {
        return fail("unknown command '" + command + "'");
    }
    // Reached only by a command whose arguments passed; failed lines have returned with isStep
    // still false.
    isStep = true;
    return true;
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first line.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    // compare() clamps its length to the text, so a text shorter than the mark, even an empty one,
    // is simply unequal.
    std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size())
                                                                                       : text);
    std::string line;
    // Blank and comment lines count too, so the number in an error is the one an editor shows.
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        Step step;
        bool isStep = false;
        if (!parseLine(line, step, isStep, error)) {
            error = source + ":" + std::to_string(lineNo) + ": " + error;
            return std::nullopt;
        }
        if (isStep) script.steps_.push_back(step);
    }
    return script;
}

InputScript InputScript::stream(std::istream& in, std::string source) {
    InputScript script;
    // Only the address is kept and nothing is read yet: the stream must outlive the script, or at
    // least last until its end has been met.
    script.in_ = &in;
    script.streamed_ = true;
    script.source_ = std::move(source);
    return script;
}

bool InputScript::pull() {
    std::string line, error;
    // Adds at most one step a call, and getline blocks until a line or the end of input comes.
    while (in_ && std::getline(*in_, line)) {
        ++lineNo_;
        Step step;
        bool isStep = false;
        if (!parseLine(line, step, isStep, error)) { // a bad line is said and skipped: the player goes on
            std::fprintf(stderr, "pelmora: %s:%d: %s\n", source_.c_str(), lineNo_, error.c_str());
            continue;
        }
        if (!isStep) continue;
        steps_.push_back(step);
        return true;
    }
    // Forgetting the stream is what lets finished() turn true, and it stops later calls from
    // reading again.
    in_ = nullptr;
    return false;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    if (path == "-") return stream(std::cin, "standard input");
    // A script names a file of the player's, found from the current folder, never a game resource.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    // If no absolute path can be made, the path is tried as it was given.
    auto text = pel::FileSystem::get().readText(ec ? path : file.string(), &error);
    if (!text) return std::nullopt;
    return parse(*text, path, error);
}

// For a streamed script this sums only the lines read so far.
double InputScript::duration() const {
    double total = 0;
    for (const Step& s : steps_)
        if (s.kind == Step::Kind::Wait || s.kind == Step::Kind::Drag) total += s.seconds;
    return total;
}

double InputScript::frames(double step) const {
    const auto shots = std::count_if(steps_.begin(), steps_.end(), [](const Step& s) { return s.kind == Step::Kind::Screenshot; });
    constexpr double rounding = 1e-6; // of a frame: 0.7 s are seven frames of 0.1 s
    // Seconds are stored as float, so 0.3 is a little more than 0.3: divided by 0.1 it gives about
    // 3.0000001, which would round up to 4 frames without the allowance. 0.75 s make 7.5, so 8
    // frames, and one screenshot makes 9. `step` must be above zero.
    return std::ceil(duration() / step - rounding) + static_cast<double>(shots);
}

void InputScript::advance(float dt, const Target& target) {
    const float k = target.windowPerUnit;
    dt += carried_;
    carried_ = 0;
    // The stream is asked only when no parsed step is left, so a wait or drag under way does not
    // block on input.
    while (next_ < steps_.size() || (in_ && pull())) {
        // Taken anew on each pass, because pull() may grow the vector and move its steps.
        const Step& s = steps_[next_];
        switch (s.kind) {
        case Step::Kind::Tap:
            target.input.mouseDown(s.x1 * k, s.y1 * k);
            target.input.mouseUp(s.x1 * k, s.y1 * k);
            break;
        case Step::Kind::Wheel: target.input.wheel(s.x1 * k, s.y1 * k, s.x2); break;
        case Step::Kind::Back: target.input.backKey(); break;
        case Step::Kind::Screenshot:
            if (target.screenshot) target.screenshot(s.file);
            break;
        case Step::Kind::Look:
            // Window coordinates per screenshot pixel times units per window coordinate, turned
            // over: with 2 and 0.25 the callback gets 1 / 0.5 = 2.
            if (target.look) target.look(1 / (target.windowPerUnit * target.input.unitsPerPixel()));
            break;
        case Step::Kind::Quit:
            if (target.quit) target.quit();
            break;
        case Step::Kind::Wait:
        case Step::Kind::Drag: {
            const bool drag = s.kind == Step::Kind::Drag;
            // A drag can span many calls; the flag keeps the button from being pressed again in
            // each.
            if (drag && !dragging_) {
                target.input.mouseDown(s.x1 * k, s.y1 * k);
                dragging_ = true;
            }
            const float left = s.seconds - intoStep_;
            // A step of zero seconds fails this test and ends at once, so the division below does
            // not meet a zero length.
            if (dt < left) { // the step goes on into the next frame
                intoStep_ += dt;
                const float t = intoStep_ / s.seconds;
                if (drag) target.input.mouseMove((s.x1 + (s.x2 - s.x1) * t) * k, (s.y1 + (s.y2 - s.y1) * t) * k);
                return;
            }
            // Time beyond the step's end goes to the next ones: a wait of 0.25 s under frames of
            // 0.1 s ends in the third, with about 0.05 s left to play.
            dt -= left;
            intoStep_ = 0;
            if (drag) {
                // The move to the exact end comes before the release, even when the whole drag
                // fits into one call.
                target.input.mouseMove(s.x2 * k, s.y2 * k);
                target.input.mouseUp(s.x2 * k, s.y2 * k);
                dragging_ = false;
            }
            break;
        }
        }
        // Moved on before the returns below, or the next call would take the same screenshot
        // again.
        ++next_;
        if (s.kind == Step::Kind::Quit) return;
        if (s.kind == Step::Kind::Screenshot) { // the lines after it wait until the picture is drawn
            // With 0.1 s to play, a wait of 0.04 s and then a screenshot, 0.06 s are kept and
            // added to the next call's time.
            carried_ = dt;
            return;
        }
    }
}

} // namespace desktop
