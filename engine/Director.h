#pragma once
// Runs the game: the running scene, the frame step, and the services every node reaches.
//
// step(dt) runs one frame: timers, per-frame updates, then actions. The desktop loop passes the
// measured (clamped) frame time; tests pass a fixed 1/60 s.

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <memory>

namespace pel {

class Node;

class Director {
public:
    // The design resolution: the window's short side is always 640 units (its width in portrait, its
    // height in landscape), so whatever is laid out in a 640 × 640 square fits every window; the long
    // side shows more or less. 640 × 960 is the shape the game is drawn for.
    static constexpr Size kDesignSize{640, 960};
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    static Director& get();
    // False once the process-wide director has been destroyed at exit.
    static bool alive();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    void runScene(std::shared_ptr<Node> scene);
    Node* getRunningScene() const { return scene_.get(); }

    void step(float dt);
    uint64_t frameCount() const { return frames_; }
    double totalTime() const { return scheduler_.now(); }

    // The window's size in pixels; the short-side policy maps it onto design units.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    Size getVisibleSize() const { return visibleSizeOf(frame_); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Design units per pixel.
    float getDesignScale() const { return designScaleOf(frame_); }
    // The same for a window of `pixels` (the renderer and the input map their own sizes with these).
    static Size visibleSizeOf(Size pixels);
    static float designScaleOf(Size pixels);

    // Whether frames are drawn (set by a renderer's host; headless runs draw nothing), so that
    // purely visual animation can be left out when nobody sees it.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }

    // Ends the running scene and forgets every timer, action and listener (tests and teardown).
    void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    std::shared_ptr<Node> scene_;
    Size frame_ = kDesignSize;
    uint64_t frames_ = 0;
    bool drawing_ = false;
};

} // namespace pel
