#pragma once
// Makes a label count towards a new number: a change of 20 or more runs up (or down) in about
// twenty steps, one every 0.02 s; a smaller change shows at once. The label shows the number through
// a format with one number placeholder ("%d"). Not a node: it drives its label's timer "utDrive".

#include "engine/Label.h"

#include <memory>
#include <string>

class UTRollLabel {
public:
    static constexpr float kTickSeconds = 0.02f;
    static constexpr float kSteps = 20;
    static constexpr const char* kTimerKey = "utDrive";

    static std::unique_ptr<UTRollLabel> create(const pel::Ptr<pel::Label>& label, const std::string& format);
    UTRollLabel() = default;
    ~UTRollLabel();
    UTRollLabel(const UTRollLabel&) = delete;
    UTRollLabel& operator=(const UTRollLabel&) = delete;

    bool init(const pel::Ptr<pel::Label>& label, const std::string& format);
    void setStringFormat(const std::string& format);
    // Shows `value` at once; a count under way stops there.
    void set(int value);
    // Counts from the number shown to `value`.
    void to(int value);

    int getCurrent() const { return current_; }
    int getTarget() const { return target_; }
    bool isRolling() const;

private:
    void tick();
    void show();
    void stop();

    pel::Weak<pel::Label> label_;
    std::string format_;
    int current_ = 0, target_ = 0;
    float stepPerTick_ = 0;
};
