/*
 * Turns a recorded session into text and back, and decides whether it may be played here. text()
 * and parse() share one table of input names, so what one writes the other reads; parse() stops at
 * the first fault and hands back no half-read replay. save() and load() put file access around
 * them. startOf() reduces a data folder to a short string that is stored when recording, and
 * refusal() later compares it with the folder at hand.
 */
#include "shell/Replay.h"

#include "save/UTSaveGame.h"
#include "state/HXStateChecksum.h"

#include "engine/CharConv.h"
#include "engine/FileSystem.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Kind = pel::EventDispatcher::Input::Kind;

constexpr const char* kMagic = "pelmora replay 1";

struct KindName {
    Kind kind;
    const char* name;
};
// Used in both directions: text() looks up the name by kind and parse() the kind by name. A kind
// left out of this table would be written without a name, and parse() would reject that line.
constexpr KindName kKinds[] = {{Kind::Began, "began"}, {Kind::Moved, "moved"}, {Kind::Ended, "ended"},
                               {Kind::Cancelled, "cancelled"}, {Kind::Back, "back"}, {Kind::Zoom, "zoom"},
                               {Kind::Wheel, "wheel"}};

// These four kinds carry a list of points. Zoom and wheel use one position and an amount, and back
// carries nothing, so this test picks the line's layout in both text() and parse().
bool isTouch(Kind kind) { return kind == Kind::Began || kind == Kind::Moved || kind == Kind::Ended || kind == Kind::Cancelled; }

// The shortest text that reads back as the same float.
std::string number(float value) {
    char text[64];
    // Widening a float to double loses nothing, and readFloat() narrows the parsed double again,
    // so a coordinate survives the round trip.
    auto [end, ec] = pel::toChars(text, text + sizeof text, static_cast<double>(value));
    return ec == std::errc() ? std::string(text, end) : "0";
}

// The whole word must be a number, so "1.5x" fails, and infinities and NaN are refused too. On
// failure `out` keeps its old value.
bool readFloat(const std::string& word, float& out) {
    double value = 0;
    auto [end, ec] = pel::fromChars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

// Success needs the number to end where the word ends: "12" passes, "12x" does not. The type of
// `out` sets the range that is accepted.
template <class T> bool readWhole(const std::string& word, T& out) {
    auto [end, ec] = pel::fromChars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// `from` is the index of the width, and the height must be the last word. "size 640 960" is read
// with from = 1 (three words), "120 size 640 960" with from = 2 (four words). Zero and negative
// sizes are refused.
bool readSize(const std::vector<std::string>& w, size_t from, pel::Size& out) {
    int width = 0, height = 0;
    if (w.size() != from + 2 || !readWhole(w[from], width) || !readWhole(w[from + 1], height) || width <= 0 || height <= 0)
        return false;
    out = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Rounded to whole pixels because readSize() takes integers only; a fraction in the text would
// make the replay unreadable.
std::string sizeText(pel::Size size) {
    return std::to_string(std::lround(size.width)) + " " + std::to_string(std::lround(size.height));
}

// 64-bit FNV-1a of a file's bytes, continuing from `hash`; false when the file cannot be read.
bool hashFile(const std::filesystem::path& file, std::uint64_t& hash) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    // The last read usually comes up short and fails, yet its bytes still count, hence the
    // gcount() test. A file of 70000 bytes gives one full read of 65536, then a failed one that
    // still holds 4464 bytes; those are hashed before the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ull;
        if (!in) break;
    }
    return true;
}

} // namespace

// Writes the header in a fixed order, though parse() takes those lines in any order. `start` goes
// out as it stands, since it already holds "new game" or "save" with its hash.
std::string Replay::text() const {
    std::string out = std::string(kMagic) + "\nversion " + version + "\nseed " + std::to_string(seed) + "\nlang " + lang +
                      "\nstart " + start + "\nsize " + sizeText(frameSize) + "\n";
    for (const Entry& e : entries) {
        out += std::to_string(e.frame);
        // A size change leaves the entry's `input` unused, so nothing of it may reach the line.
        if (e.resize) {
            out += " size " + sizeText(e.size) + "\n";
            continue;
        }
        for (const KindName& k : kKinds)
            if (k.kind == e.input.kind) out += std::string(" ") + k.name;
        // Touches write three words for each point, as in "12 began 0 100 200". Back ends after
        // its name, and the remaining kinds write X, Y and the amount.
        if (isTouch(e.input.kind))
            for (const auto& [id, at] : e.input.points) out += " " + std::to_string(id) + " " + number(at.x) + " " + number(at.y);
        else if (e.input.kind != Kind::Back)
            out += " " + number(e.input.at.x) + " " + number(e.input.at.y) + " " + number(e.input.amount);
        out += "\n";
    }
    out += "end " + std::to_string(endFrame) + "\n";
    return out;
}

std::optional<Replay> Replay::parse(const std::string& text, const std::string& source, std::string& error) {
    Replay replay;
    // A new Replay starts with this build's version. Cleared here, a file without a version line
    // fails the final check instead of passing as recorded by this build.
    replay.version.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Line numbers count from 1 with the first line included, so a message reads like "demo.txt:7:
    // unknown input 'tap'".
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    if (!std::getline(lines, line) || (++lineNo, line != kMagic)) {
        error = source + " is not a pelmora replay (its first line is not '" + kMagic + "')";
        return std::nullopt;
    }
    // The version needs no flag, as an empty string already tells that it is absent. A header line
    // that comes twice is accepted, and the later one wins.
    bool seed = false, lang = false, start = false, size = false, ended = false;
    // Starting at 0 also refuses negative frames.
    long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Splitting into words would drop the carriage return by itself, but `start` is cut from
        // the raw line, and "new game" with a trailing return would not equal kNewGame.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank lines are skipped before the end check, so they may follow the end line.
        if (w.empty()) continue;
        if (ended) return fail("nothing may follow the end line");
        const std::string& head = w[0];
        if (head == "version") {
            if (w.size() != 2) return fail("version takes one word");
            replay.version = w[1];
        } else if (head == "seed") {
            if (w.size() != 2 || !readWhole(w[1], replay.seed)) return fail("seed takes a whole number");
            seed = true;
        } else if (head == "lang") {
            if (w.size() != 2 || (w[1] != "zh" && w[1] != "en")) return fail("lang takes zh or en");
            replay.lang = w[1];
            lang = true;
        } else if (head == "start") {
            replay.start = line.substr(line.find("start") + 6);
            // Checks just the shape, "save" and one more word. Whether the hash fits the data
            // folder is left to refusal().
            if (replay.start != kNewGame && (w.size() != 3 || w[1] != "save")) return fail("start takes 'new game' or 'save HASH'");
            start = true;
        } else if (head == "size") {
            if (!readSize(w, 1, replay.frameSize)) return fail("size takes a width and a height in pixels");
            size = true;
        } else if (head == "end") {
            // The end may equal the last input's frame: such input came after the last step, and
            // ReplayPlayer::finish() delivers it.
            if (w.size() != 2 || !readWhole(w[1], replay.endFrame) || replay.endFrame < lastFrame)
                return fail("end takes the frame of the end, not before the last input's");
            ended = true;
        } else {
            Entry e;
            // A line that begins with no known keyword must begin with a frame number. Equal
            // frames are fine, since several inputs can come before one step, but going back is
            // refused: the player moves through the entries with a single forward index.
            if (!readWhole(head, e.frame) || e.frame < lastFrame) return fail("an input line starts with its frame, in order");
            if (w.size() < 2) return fail("the frame is followed by what came");
            lastFrame = e.frame;
            const std::string& what = w[1];
            if (what == "size") {
                e.resize = true;
                if (!readSize(w, 2, e.size)) return fail("size takes a width and a height in pixels");
            } else {
                const KindName* kind = nullptr;
                for (const KindName& k : kKinds)
                    if (what == k.name) kind = &k;
                if (!kind) return fail("unknown input '" + what + "'");
                e.input.kind = kind->kind;
                if (isTouch(kind->kind)) {
                    // At least one touch, and complete triples after the frame and the name: two
                    // touches make 2 + 6 = 8 words.
                    if (w.size() < 5 || (w.size() - 2) % 3 != 0) return fail(what + " takes ID X Y for each touch");
                    for (size_t i = 2; i < w.size(); i += 3) {
                        int id = 0;
                        pel::Vec2 at;
                        if (!readWhole(w[i], id) || !readFloat(w[i + 1], at.x) || !readFloat(w[i + 2], at.y))
                            return fail(what + " takes ID X Y for each touch");
                        e.input.points.emplace_back(id, at);
                    }
                } else if (kind->kind == Kind::Back) {
                    if (w.size() != 2) return fail("back takes nothing");
                } else if (w.size() != 5 || !readFloat(w[2], e.input.at.x) || !readFloat(w[3], e.input.at.y) ||
                           !readFloat(w[4], e.input.amount)) {
                    return fail(what + " takes X Y and a number");
                }
            }
            // Reached only once the whole line has been read, so a faulty line adds no entry.
            replay.entries.push_back(std::move(e));
        }
    }
    // Because the end line is required, a file that lost its tail is refused even when its header
    // is complete.
    if (replay.version.empty() || !seed || !lang || !start || !size || !ended) {
        error = source + " is cut short: a replay names its version, seed, lang, start and size and ends with an end line";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    // A replay is a file of the player's, found from the current folder, never a game resource.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    // When the absolute path cannot be worked out, the path is used as given. parse() gets the
    // path as the caller wrote it, so messages name the file in the same words.
    auto text = pel::FileSystem::get().readText(ec ? path : file.string(), &error);
    if (!text) return std::nullopt;
    return parse(*text, path, error);
}

bool Replay::save(const std::string& path, std::string& error) const {
    std::error_code ec;
    // Resolved in the same way as in load(), so a relative path means the same file for both.
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    if (pel::FileSystem::get().writeFileAtomically(ec ? path : file.string(), text())) return true;
    error = "cannot write the replay '" + path + "'";
    return false;
}

std::string Replay::startOf(const std::string& folder) {
    const std::filesystem::path save = std::filesystem::path(folder) / UTSaveGame::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(save, ec)) return kNewGame;
    // One running hash covers both files, so the order counts: the save first, then its log.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    if (!hashFile(save, hash)) return "save unreadable";
    std::filesystem::path log = save;
    // Appends to the file name itself; the / operator would look for a child of the save instead.
    log += "-wal";
    // For a missing log file_size() returns the largest value and sets `ec`, so the size alone
    // would pass; `ec` is tested after the call for that reason. An empty log leaves the hash as
    // if there were none.
    if (std::filesystem::file_size(log, ec) > 0 && !ec) hashFile(log, hash);
    return "save " + HXStateChecksum::hex(hash);
}

// The version is compared first, so a replay that differs in both version and start reports the
// version. An empty result means that neither check objects.
std::string Replay::refusal(const std::string& here) const {
    if (version != PELMORA_VERSION)
        return std::string("the replay was recorded by pelmora ") + version + " and this is pelmora " + PELMORA_VERSION +
               ": a replay plays only on the version that recorded it";
    if (start != here) {
        const auto describe = [](const std::string& s) { return s == kNewGame ? std::string("a new game") : "the " + s; };
        return "the replay starts from " + describe(start) + " but this data folder holds " + describe(here) +
               ": give --data-dir the folder as it was when the recording began";
    }
    return {};
}
