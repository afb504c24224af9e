#pragma once
// Resource names of characters and furniture, random character looks, and the two sound switches
// with the calls that play music and effects.

#include "app/eDirection.h"
#include "app/ePeopleAct.h"

#include "engine/Animation.h"

#include <string>

class HXResUtil {
public:
    // Looks: true gives heads 101..130 with bodies 701..702, false heads 301..330 with bodies 501..502.
    static int randomHeadResId(bool look);
    static int randomBodyResId(bool look);
    // The newbie guide's head, the one above 330 with a picture of its own.
    static constexpr int kGuideHead = 341;
    // Head ids above 330 share the pictures of id - 30, except the guide's.
    static int adjustedHeadId(int headId);

    static std::string getHeadFrame(int headId, bool back);
    static std::string getHeadIconFrame(int headId);
    // "body<id><act><T|B><n>.png": the back view ("T") for the upward facings, else the front ("B").
    static std::string getBodyFrame(int bodyId, eDirection d, ePeopleAct act, int frame);
    // Up to five frames, 0.15 s each, cached by name. Without even the first frame the asset set is
    // broken: the game stops with a message naming the missing frame.
    static pel::AnimationPtr getBodyAnim(int bodyId, eDirection d, ePeopleAct act);
    // Open eyes for 2 s, closed for 1 s, five times.
    static pel::AnimationPtr getHeadSmileAnim(int headId);
    // Ends the game at start-up over content it cannot run with (a sprite sheet without the frames the
    // characters need, a catalogue without a usable entry): `message`, naming the file, on standard
    // error, and exit status 1.
    [[noreturn]] static void stopForBrokenContent(const std::string& message);

    static std::string getStaticItemFrame(int resId);
    static std::string getStaticItemFrame(int resId, eDirection d);

    // Reads the two switches from the settings store, on the first call only.
    static void initSoundSettings();
    // Reads them again whatever was read before (a new settings store in tests).
    static void reloadSoundSettings();
    static void setBgmOn(bool on);
    static void setSfxOn(bool on);
    static bool isBgmOn();
    static bool isSfxOn();
    // Loops `file` when music is on; remembers it in any case, so switching music on starts it.
    static void playBgm(const char* file);
    // Plays `file` once in place of the music when music is on (a short cue); the remembered music
    // stays, and resumeBgm() goes back to it.
    static void playCue(const char* file);
    // After a cue: loops the remembered music again. Nothing when no cue was played since.
    static void resumeBgm();
    static void playSfx(const char* file);
};
