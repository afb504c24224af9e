#pragma once
// Picture names of the world's characters and furniture, from their look ids: head and body frames
// of "roles.plist", furniture frames of "sceneobj.plist", and the shared body and smile animations.
// Head ids above 330 use the pictures of id - 30.

#include "engine/Animation.h"
#include "world/eDirection.h"
#include "world/ePeopleAct.h"

#include <string>

class HXWorldLooks {
public:
    // "head%dT.png" (back view) or "head%dB.png".
    static std::string headFrame(int headId, bool back);
    // "%d.png"; stoves and counters seen from behind use "%dT.png" (directions 1 and 2).
    static std::string staticItemFrame(int resId);
    static std::string staticItemFrame(int resId, eDirection d);

    // "bodyAnim<body>-<act>-<T|B>": frames "body<id><Act><T|B>1.png" .. 5 (as many as exist), 0.15 s
    // each, cached by name. Null, with a log line naming the missing frame, when not even frame 1 exists.
    static pel::AnimationPtr bodyAnim(int bodyId, eDirection d, ePeopleAct act);
    // "headSmileAnim<head>": front, front, eyes closed, 1 s each, five times over.
    static pel::AnimationPtr headSmileAnim(int headId);

    static const char* actWord(ePeopleAct act);
};
