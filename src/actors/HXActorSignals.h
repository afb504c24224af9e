#pragma once
// The posts every actor makes: running-log lines, floating notices, emoji and speech bubbles over a
// character. Log lines are formatted here and never looked up; notices are localised by the caller.

#include "app/UTLanguage.h"

#include <initializer_list>
#include <string>

class HXPeople;

class HXActorSignals {
public:
    // "N_RT_OUT" with the filled format.
    static void log(const std::string& format, std::initializer_list<UTLanguage::Arg> args);
    // "N_ALERT_LABEL" with an already localised text.
    static void alert(const std::string& text);
    // "N_PEOPLE_EMOJI_SHOW": a still picture that flies in and goes, or an animated one kept shown.
    static void emoji(HXPeople* target, const std::string& name, bool animated, bool stays);
    // The happy face whose digit grows with the skill of the service: 3 from 90, 2 from 75, else 1.
    static void happyEmoji(HXPeople* target, int skill);
};
