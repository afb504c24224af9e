#pragma once
// Posting a game event (app/Notifications.h names them all) to every listener of the running game.

#include "engine/Director.h"
#include "engine/EventData.h"

namespace notify {

inline void post(const char* name, const pel::EventData& data = {}) { pel::Director::get().events().post(name, data); }

} // namespace notify
