/*
 * Wraps the notifications that actors post, so that callers pass plain values and the payloads are
 * built in one place. Each call posts at once and keeps nothing.
 */
#include "actors/HXActorSignals.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIEmojiData.h"
#include "engine/Director.h"

void HXActorSignals::log(const std::string& format, std::initializer_list<UTLanguage::Arg> args) {
    notify::post(notify::N_RT_OUT, UTLanguage::fill(format, args));
}

void HXActorSignals::alert(const std::string& text) {
    notify::post(notify::N_ALERT_LABEL, text);
}

void HXActorSignals::emoji(HXPeople* target, const std::string& name, bool animated, bool stays) {
    // The event carries a pointer to this local, so a listener must copy what it needs before the
    // post returns.
    UIEmojiData data;
    data.animated = animated;
    data.name = name;
    data.target = target;
    data.stays = stays;
    notify::post(notify::N_PEOPLE_EMOJI_SHOW, pel::EventData::object(&data));
}

void HXActorSignals::happyEmoji(HXPeople* target, int skill) {
    const int digit = skill >= 90 ? 3 : skill >= 75 ? 2 : 1;
    emoji(target, "eHappy" + std::to_string(digit), false, false);
}
