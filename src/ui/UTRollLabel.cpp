/*
 * Steps a label's number to a target on the label's own timer. set() jumps and cancels a count;
 * to() starts the timer, or jumps when the change is small, and tick() moves the number until it
 * lands. The label is held weakly, so each access locks it first.
 */
#include "ui/UTRollLabel.h"

#include "app/UTLanguage.h"

#include <cmath>

std::unique_ptr<UTRollLabel> UTRollLabel::create(const pel::Ptr<pel::Label>& label, const std::string& format) {
    auto roll = std::make_unique<UTRollLabel>();
    return roll->init(label, format) ? std::move(roll) : nullptr;
}

// The timer's callback holds a bare `this`, so it must be gone before the object is.
UTRollLabel::~UTRollLabel() { stop(); }

bool UTRollLabel::init(const pel::Ptr<pel::Label>& label, const std::string& format) {
    if (!label) return false;
    label_ = label;
    format_ = format;
    return true;
}

void UTRollLabel::setStringFormat(const std::string& format) {
    format_ = format;
    show();
}

// The format is filled by the game's own formatter, so a faulty translation of it cannot read past
// its one number.
void UTRollLabel::show() {
    if (auto label = label_.lock()) label->setString(UTLanguage::fill(format_, {current_}));
}

void UTRollLabel::stop() {
    if (auto label = label_.lock()) label->unschedule(kTimerKey);
}

bool UTRollLabel::isRolling() const {
    auto label = label_.lock();
    return label && label->isScheduled(kTimerKey);
}

void UTRollLabel::set(int value) {
    stop();
    current_ = target_ = value;
    show();
}

void UTRollLabel::to(int value) {
    target_ = value;
    stepPerTick_ = static_cast<float>(static_cast<double>(value) - current_) / kSteps;
    auto label = label_.lock();
    if (std::fabs(stepPerTick_) >= 1 && label) {
        label->schedule(kTimerKey, kTickSeconds, [this](float) { tick(); });
        return;
    }
    stop();
    current_ = value;
    show();
}

void UTRollLabel::tick() {
    if (std::fabs(stepPerTick_) > std::fabs(static_cast<double>(target_) - current_)) {
        current_ = target_;
        stop();
    } else {
        // The cast drops the fraction at each tick, so counts drift from twenty ticks: 100 to 150
        // has a step of 2.5, moves by 2 and lands on tick 25, while 150 to 100 moves by 3 and
        // lands on tick 17.
        current_ = static_cast<int>(static_cast<float>(current_) + stepPerTick_);
    }
    show();
}
