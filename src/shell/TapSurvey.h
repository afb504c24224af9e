#pragma once
// What a player could tap on the screen as it stands, in screenshot coordinates (y down):
// one line per place, "KIND X Y", then the HUD's numbers. A script's "look" prints it, so that a
// program playing the game by taps (the first-week test) taps where a player would see something to
// tap. Places under an open dialogue line, box or panel are left out: only the topmost layer counts.
//
//   answer X Y TEXT   an answer button of the dialogue line that is open (TEXT: the line said)
//   yes X Y           the yes (or OK) button of the box that is open
//   frame X Y         the guide's frame
//   token X Y         a popularity token
//   door X Y          a customer waiting at the door
//   order X Y         a seated customer waiting to order, whom no waiter is coming to
//   cook X Y          a stove without a chef, free, while an order waits to be cooked
//   deliver X Y       a cooked dish waiting at a stove for the player to carry
//   checkout X Y      a counter without a cashier where a customer waits to pay
//   start X Y         the start-business button
//   turbo X Y         the turbo button, ready
//   bubble X Y        a button with a reminder bubble on it (the guide's among them)
//   close X Y         the close button of the open panel
//   board X Y         the close button of the town board
//   hud DAY MINUTE RENQI CASH   the day, the minute of the business day, popularity and cash

#include <string>
#include <vector>

class TapSurvey {
public:
    // The places at `pixelsPerUnit` screenshot pixels to a design unit (1 in a 640-unit-wide picture).
    static std::vector<std::string> lines(float pixelsPerUnit = 1);
};
