// The desktop's mouse, wheel, touch screen, keys and window events become the game's touches, pinches,
// zooms, back key and background/foreground calls; input scripts play them on time.

#include "InputMapper.h"
#include "InputScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using desktop::InputMapper;

// Everything the game's listeners hear, as text: "began 0 320,480", "pinch-moved 1:220,480 2:420,480".
struct Recorder {
    pel::EventDispatcher events;
    std::vector<std::string> heard;
    int backgrounds = 0, foregrounds = 0, backKeys = 0, fullscreens = 0;

    static std::string at(pel::Vec2 p) { return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                                                std::to_string(static_cast<int>(std::lround(p.y))); }
    Recorder() {
        auto one = std::make_shared<pel::TouchListener>();
        auto note = [this](const char* what) {
            return [this, what](pel::Touch& t) { heard.push_back(std::string(what) + " " + std::to_string(t.id) + " " + at(t.location)); };
        };
        one->onBegan = [this, note](pel::Touch& t) {
            note("began")(t);
            return true;
        };
        one->onMoved = note("moved");
        one->onEnded = note("ended");
        one->onCancelled = note("cancelled");
        events.addTouchListener(one, 1);
        auto multi = std::make_shared<pel::MultiTouchListener>();
        auto notes = [this](const char* what) {
            return [this, what](const std::vector<pel::Touch*>& touches) {
                if (touches.size() < 2) return; // single fingers are heard above
                std::string line = std::string("pinch-") + what;
                for (const pel::Touch* t : touches) line += " " + std::to_string(t->id) + ":" + at(t->location);
                heard.push_back(line);
            };
        };
        multi->onBegan = notes("began");
        multi->onMoved = notes("moved");
        multi->onEnded = notes("ended");
        multi->onCancelled = notes("cancelled");
        events.addMultiTouchListener(multi, 1);
        events.addBackKeyListener([this] { ++backKeys; });
        events.addZoomListener([this](pel::Vec2 p, float factor) {
            char f[16];
            std::snprintf(f, sizeof f, "%.3f", factor);
            heard.push_back("zoom " + at(p) + " x" + f);
        });
    }
    InputMapper::Hooks hooks() {
        return {[this] { ++backgrounds; }, [this] { ++foregrounds; }, {}, [this] { ++fullscreens; }};
    }
    // What was heard since the last call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

// The video subsystem as the game starts it (without a display): touch devices are looked up there.
class Input : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// A window at half the design size: window pixels are doubled into design units, and y turns upwards.
TEST_F(Input, LeftButtonIsOneFingerInDesignUnits) {
    Recorder r;
    InputMapper input(r.events, r.hooks());
    input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 480));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)); // not a finger
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 20;
    input.handle(motion); // hovering: no finger down
    EXPECT_TRUE(r.take().empty());

    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 240));
    motion.motion.x = 170;
    motion.motion.y = 200;
    input.handle(motion);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 170, 200));
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 0 320,480", "moved 0 340,560", "ended 0 340,560"}));

    // A touch screen's made-up mouse clicks are left to its own finger events.
    SDL_Event fake = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    fake.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.handle(fake));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.handle(finger);
    finger.type = SDL_FINGERUP;
    input.handle(finger);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 10 320,720", "ended 10 320,720"}));
}

// A wheel notch zooms by kWheelStep about the pointer, in and out; while the button is down the wheel
// does nothing.
TEST_F(Input, WheelZoomsAboutThePointer) {
    Recorder r;
    InputMapper input(r.events, r.hooks());
    input.setWindowSize(1280, 1920);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.mouseX = 640;
    wheel.wheel.mouseY = 920;
    input.handle(wheel);
    wheel.wheel.y = -2;
    input.handle(wheel);
    input.mouseDown(10, 10);
    input.wheel(640, 920, 1);
    input.mouseUp(10, 10);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"zoom 320,500 x1.100", "zoom 320,500 x0.826", "began 0 5,955",
                                                  "ended 0 5,955"}));
}

// A trackpad pinch spreads (or closes) two fingers about the pointer; they are lifted with a cancel
// once the gesture rests, so nothing under the pointer takes the pinch for a tap.
TEST_F(Input, TrackpadPinchIsAPinchAboutThePointer) {
    Recorder r;
    InputMapper input(r.events, r.hooks());
    input.setWindowSize(640, 960);
    input.pinch(320, 460, 1.1f);
    input.pinch(320, 460, 1.1f);
    input.update(0.1f);
    EXPECT_TRUE(input.pinching());
    input.update(InputMapper::kPinchRest);
    EXPECT_FALSE(input.pinching());
    EXPECT_EQ(r.take(), (std::vector<std::string>{
                            "began 1 220,500", "began 2 420,500", "pinch-began 1:220,500 2:420,500",
                            "moved 1 210,500", "moved 2 430,500", "pinch-moved 1:210,500 2:430,500",
                            "moved 1 199,500", "moved 2 441,500", "pinch-moved 1:199,500 2:441,500",
                            "cancelled 1 199,500", "cancelled 2 441,500", "pinch-cancelled 1:199,500 2:441,500",
                        }));

    // Closing the fingers zooms out.
    input.pinch(320, 460, 1 / 1.1f);
    auto heard = r.take();
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[5], "pinch-moved 1:229,500 2:411,500");

    // Pressing the button ends a pinch first; while the finger is down a pinch does nothing.
    input.mouseDown(10, 10);
    input.pinch(320, 460, 1.1f);
    input.mouseUp(10, 10);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"cancelled 1 229,500", "cancelled 2 411,500",
                                                  "pinch-cancelled 1:229,500 2:411,500", "began 0 10,950",
                                                  "ended 0 10,950"}));
}

TEST_F(Input, BackKeyAndWindowFocus) {
    Recorder r;
    InputMapper input(r.events, r.hooks());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.handle(key);
    key.key.repeat = 1; // held down: still one press
    input.handle(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_AC_BACK;
    input.handle(key);
    key.key.keysym.sym = SDLK_SPACE;
    EXPECT_FALSE(input.handle(key));
    EXPECT_EQ(r.backKeys, 2);

    // F11 and Alt+Enter switch the window to the whole screen and back; Enter alone does nothing.
    for (const auto& [sym, mod, switches] : {std::tuple{SDLK_F11, KMOD_NONE, true}, {SDLK_RETURN, KMOD_LALT, true},
                                             {SDLK_KP_ENTER, KMOD_RALT, true}, {SDLK_RETURN, KMOD_NONE, false}}) {
        key.key.keysym.sym = sym;
        key.key.keysym.mod = static_cast<Uint16>(mod);
        EXPECT_EQ(input.handle(key), switches) << sym;
    }
    key.key.keysym.sym = SDLK_F11;
    key.key.repeat = 1; // held down: one switch
    input.handle(key);
    key.key.repeat = 0;
    EXPECT_EQ(r.fullscreens, 3);
    EXPECT_EQ(r.backKeys, 2);

    // Losing the focus sends the game to the background once, and a finger held down is cancelled.
    input.mouseDown(100, 100);
    input.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input.inBackground());
    input.handle(window(SDL_WINDOWEVENT_RESTORED));
    input.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(r.backgrounds, 1);
    EXPECT_EQ(r.foregrounds, 1);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 0 100,860", "cancelled 0 100,860"}));
}

// A script's taps, drags and waits arrive on the frames their times fall in; a bad line is named.
TEST_F(Input, ScriptsPlayOnTime) {
    std::string error;
    auto script = desktop::InputScript::parse("# open the shop\n"
                                              "tap 100 200\n"
                                              "wait 0.5\n"
                                              "drag 0 0 100 0 0.2   # pan\n"
                                              "key back\n"
                                              "screenshot a.png\n"
                                              "quit\n"
                                              "tap 1 1\n",
                                              "test.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_NEAR(script->duration(), 0.7, 1e-6);
    EXPECT_EQ(script->frames(0.1), 8) << "seven frames of time and one for the screenshot";

    Recorder r;
    InputMapper input(r.events, r.hooks());
    input.setWindowSize(320, 480);
    std::vector<std::string> shots;
    bool quit = false;
    const desktop::InputScript::Target target{input, 0.5f, [&](const std::string& f) { shots.push_back(f); },
                                              [&] { quit = true; }};
    script->advance(0.1f, target); // the tap, then 0.1 s of the wait
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 0 100,760", "ended 0 100,760"}));
    script->advance(0.5f, target); // the rest of the wait and half the drag
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 0 0,960", "moved 0 50,960"}));
    EXPECT_TRUE(shots.empty());
    script->advance(0.15f, target); // the drag ends, then the instant steps up to the screenshot
    EXPECT_EQ(r.take(), (std::vector<std::string>{"moved 0 100,960", "ended 0 100,960"}));
    EXPECT_EQ(r.backKeys, 1);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_FALSE(quit) << "the lines after a screenshot wait for its frame";
    script->advance(1 / 60.0f, target);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(script->finished()); // the tap after quit is never played

    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"wait\n", "test.txt:1: wait takes a number of seconds"},
        {"tap 1 2 3\n", "test.txt:1: tap takes X Y"},
        {"\n\ndrag 1 2 3\n", "test.txt:3: drag takes X1 Y1 X2 Y2"},
        {"key enter\n", "test.txt:1: key takes 'back'"},
        {"jump 1\n", "test.txt:1: unknown command 'jump'"},
        {"wait -1\n", "test.txt:1: wait takes a number of seconds"},
        {"wait inf\n", "test.txt:1: wait takes a number of seconds"},
        {"tap nan 5\n", "test.txt:1: tap takes X Y"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(desktop::InputScript::parse(b.text, "test.txt", error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }

    // A byte-order mark, as some editors start a UTF-8 file, is not part of the first command.
    auto marked = desktop::InputScript::parse("\xEF\xBB\xBFwait 0.5\n", "test.txt", error);
    ASSERT_TRUE(marked) << error;
    EXPECT_NEAR(marked->duration(), 0.5, 1e-6);
}

// A screenshot shows the frame as it is at its line: the taps, wheel turns and keys after it come
// on the next frame, and the time left of the frame it ended in still counts for what follows.
TEST_F(Input, AScreenshotShowsTheFrameAtItsLine) {
    std::string error;
    auto script = desktop::InputScript::parse("screenshot before.png\n"
                                              "tap 10 10\n"
                                              "wheel 10 10 1\n"
                                              "key back\n"
                                              "screenshot after.png\n"
                                              "wait 0.25\n"
                                              "screenshot waited.png\n"
                                              "wait 0.1\n"
                                              "tap 20 20\n",
                                              "test.txt", error);
    ASSERT_TRUE(script) << error;
    Recorder r;
    InputMapper input(r.events, r.hooks());
    std::vector<std::string> seen; // the pictures and the input, in the order the frames had them
    const desktop::InputScript::Target target{input, 1, [&](const std::string& f) { seen.push_back(f); }, {}};
    auto frame = [&](float dt) {
        script->advance(dt, target);
        for (const std::string& heard : r.take()) seen.push_back(heard);
        seen.push_back("|");
    };
    for (int i = 0; i < 6; ++i) frame(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "before.png", "|",
                        "after.png", "began 0 10,950", "ended 0 10,950", "zoom 10,950 x1.100", "|",
                        // The wait ends 0.05 s into this frame, so the next one ends 0.05 s into the next.
                        "waited.png", "|",
                        "began 0 20,940", "ended 0 20,940", "|",
                        "|", "|",
                    }));
    EXPECT_EQ(r.backKeys, 1);
}

// A streamed script is read as the game gets to its lines: a look answers before the next line is
// read, so the program at the other end taps what it has been told; a bad line is said and skipped;
// the input's end is the script's end.
TEST_F(Input, AStreamedScriptPlaysItsLinesAsTheyCome) {
    std::istringstream lines("look\ntap 10 10\njump\nwait 0.2\nlook\n");
    desktop::InputScript script = desktop::InputScript::stream(lines, "stdin");
    EXPECT_TRUE(script.streamed());
    EXPECT_FALSE(script.finished());
    Recorder r;
    InputMapper input(r.events, r.hooks());
    int looks = 0;
    std::vector<std::string> heardAtLook;
    desktop::InputScript::Target target{input, 1, {}, {}, [&](float) {
                                            ++looks;
                                            for (const std::string& h : r.take()) heardAtLook.push_back(h);
                                        }};
    script.advance(0.1f, target);
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"began 0 10,950", "ended 0 10,950"}));
    EXPECT_TRUE(heardAtLook.empty()) << "the first look came before the tap";
    EXPECT_FALSE(script.finished());
    script.advance(0.1f, target); // the wait ends: the second look, then the end of the input
    EXPECT_EQ(looks, 2);
    EXPECT_TRUE(script.finished());
}

} // namespace
