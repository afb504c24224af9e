// A replay's file and its clock: every kind of input written and read back exactly (floats that
// have no short decimal form included), malformed lines named, and input recorded between steps
// played back before the same step.

#include "shell/Replay.h"
#include "shell/ReplayPlayer.h"
#include "shell/ReplayRecorder.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Input = pel::EventDispatcher::Input;
using Kind = Input::Kind;

// The director is one object shared by the whole process, so each test resets it on both sides to
// keep listeners and state from reaching the next.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override { pel::Director::get().reset(); }
    void TearDown() override { pel::Director::get().reset(); }

    // Listens to every kind of input, noting the frame each came in, as "frame kind".
    void listen() {
        pel::EventDispatcher& events = pel::Director::get().events();
        // Frames are noted relative to this count, so a live run and its playback give equal notes
        // even if the director's counter starts from different numbers.
        base = pel::Director::get().frameCount();
        auto touch = std::make_shared<pel::TouchListener>();
        touch->onBegan = [this](pel::Touch& t) {
            note("began " + std::to_string(t.location.x));
            return true;
        };
        touch->onMoved = [this](pel::Touch& t) { note("moved " + std::to_string(t.location.y)); };
        touch->onEnded = [this](pel::Touch&) { note("ended"); };
        events.addTouchListener(touch, 1);
        events.addBackKeyListener([this] { note("back"); });
        events.addZoomListener([this](pel::Vec2, float factor) { note("zoom " + std::to_string(factor)); });
    }
    // The frame counted from the listening's start.
    void note(const std::string& what) { heard.push_back(std::to_string(pel::Director::get().frameCount() - base) + " " + what); }
    std::vector<std::string> heard;
    uint64_t base = 0;
};

TEST_F(ReplayTest, EveryKindOfInputIsWrittenAndReadBackExactly) {
    Replay replay;
    // The largest 64-bit unsigned value; a reader going through a signed integer or a double would
    // not give it back.
    replay.seed = 18446744073709551615ull;
    replay.lang = "zh";
    replay.start = "save 00ff00ff00ff00ff";
    replay.frameSize = {800, 600};
    // These values defeat shortcuts in the writing: 639.99994f is the float just below 640 and
    // would turn into 640 at six significant digits, and 1e-7f would turn into 0 at six decimals.
    const pel::EventDispatcher::TouchPoints two{{1, {0.1f, -3.3333333f}}, {2, {1e-7f, 639.99994f}}};
    const Input inputs[] = {{Kind::Began, two, {}, 0},         {Kind::Moved, two, {}, 0}, {Kind::Ended, two, {}, 0},
                            {Kind::Cancelled, two, {}, 0},     {Kind::Back, {}, {}, 0},   {Kind::Zoom, {}, {320.5f, 0.3f}, 1.1f},
                            {Kind::Wheel, {}, {12, 960}, -0.7f}};
    long frame = 0;
    // The seven inputs take frames 0 to 6, which leaves 7 for the resize entry and puts the end at
    // 12.
    for (const Input& input : inputs) replay.entries.push_back({frame++, false, input, {}});
    replay.entries.push_back({frame, true, {}, {1024, 768}});
    replay.endFrame = frame + 5;

    std::string error;
    auto read = Replay::parse(replay.text(), "r.rpl", error);
    ASSERT_TRUE(read) << error;
    // Equal texts also cover what is not compared field by field below, such as the language and
    // the end frame.
    EXPECT_EQ(read->text(), replay.text());
    EXPECT_EQ(read->seed, replay.seed);
    EXPECT_EQ(read->start, replay.start);
    EXPECT_EQ(read->frameSize, replay.frameSize);
    ASSERT_EQ(read->entries.size(), replay.entries.size());
    for (size_t i = 0; i < std::size(inputs); ++i) {
        EXPECT_EQ(read->entries[i].input.kind, inputs[i].kind);
        EXPECT_EQ(read->entries[i].input.points, inputs[i].points) << i; // bit for bit
        EXPECT_EQ(read->entries[i].input.at, inputs[i].at) << i;
        EXPECT_EQ(read->entries[i].input.amount, inputs[i].amount) << i;
    }
    EXPECT_TRUE(read->entries.back().resize);
    EXPECT_EQ(read->entries.back().size, (pel::Size{1024, 768}));
}

TEST_F(ReplayTest, MalformedLinesAreNamed) {
    const std::string head = "pelmora replay 1\nversion 1\nseed 3\nlang en\nstart new game\nsize 640 960\n";
    struct Case {
        std::string text, said;
    } cases[] = {
        {head + "4 began 0 1\nend 9\n", "r.rpl:7: began takes ID X Y"},
        {head + "4 began 0 1 nan\nend 9\n", "r.rpl:7: began takes ID X Y"},
        {head + "5 back\n4 back\nend 9\n", "r.rpl:8: an input line starts with its frame, in order"},
        {head + "4 jump\nend 9\n", "r.rpl:7: unknown input 'jump'"},
        {head + "4 back\nend 3\n", "r.rpl:8: end takes the frame of the end"},
        {head + "size 0 960\nend 3\n", "r.rpl:7: size takes a width and a height"},
        {head, "r.rpl is cut short"},
        {"pelmora replay 2\n", "r.rpl is not a pelmora replay"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::parse(c.text, "r.rpl", error)) << c.said;
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    }
}

TEST_F(ReplayTest, InputRecordedBetweenStepsIsPlayedBeforeTheSameStep) {
    pel::Director& director = pel::Director::get();
    pel::EventDispatcher& events = director.events();
    listen();
    // Held in an optional so that the recorder can be destroyed before the playback starts.
    std::optional<ReplayRecorder> recorder(std::in_place, Replay{});
    // The recorder is told before every step, so that it can tie the input since the last step to
    // the one about to run.
    auto step = [&] {
        recorder->beforeStep();
        director.step(pel::Director::kFrameInterval);
    };
    step();
    events.touchesBegan({{0, {10, 20}}});
    step();
    step();
    events.touchesMoved({{0, {11, 25}}});
    events.touchesEnded({{0, {11, 25}}});
    events.backKeyPressed();
    step();
    director.setFrameSize({700, 700});
    events.zoomed({5, 5}, 2);
    step();
    // Five steps have run, so the end frame is 5 and no step follows this key; it must still be
    // recorded and played.
    events.backKeyPressed(); // after the last step
    const Replay replay = recorder->replay();
    recorder.reset();
    const std::vector<std::string> live = heard;
    EXPECT_EQ(replay.endFrame, 5);

    director.reset();
    // Back to the design size, so that the 700 by 700 checked after the playback can only come
    // from the recorded resize.
    director.setFrameSize(pel::Director::kDesignSize);
    heard.clear();
    listen();
    ReplayPlayer player(replay);
    player.runHeadless();
    EXPECT_EQ(director.getFrameSize(), (pel::Size{700, 700}));
    player.finish();
    EXPECT_EQ(heard, live);
    EXPECT_EQ(live.size(), 6u); // began, moved, ended, back, zoom, and the back after the last step
}

} // namespace
