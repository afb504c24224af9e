/*
 * Wraps a story line and its answers in an event.
 */
#include "app/StoryText.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"

void postStoryLine(int head, const std::string& name, const std::string& text, std::initializer_list<StoryOption> options) {
    HXChatVO line(head, name, text);
    // A fourth answer with a new id is dropped, since addOption's result is ignored.
    for (const StoryOption& option : options) line.addOption(option.first, option.second);
    // The payload points at a local object, valid only until this function returns.
    notify::post(notify::N_UI_JUQING_CHAT, pel::EventData::object(&line));
}
