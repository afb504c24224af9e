/*
 * Gives the game's events their shared names, so that the code posting an event and the code
 * listening for it can use the same constant. A constant's value repeats its identifier letter for
 * letter, and a misspelt identifier fails to compile where a misspelt string would not.
 * notify::post() takes one of these names with an optional payload and hands both to the
 * Director's events. The constants hold no state and need no order of calls.
 */
#pragma once
// Every event name the game posts or listens to, in one place. Payloads (see engine/EventData.h):
// game-state changes carry nothing or the changed record; customers and staff carry themselves,
// a bill or a satisfaction level; the overlay's show requests carry a UIEmojiData, UIHeadChatData or
// UIProgressData; dialogue lines carry an HXChatVO and answers the chosen option id.

namespace notify {

// As inline variables, these have one definition across all the source files that include the
// header. They are plain pointers, so compare names by their text: == against an equal literal
// need not hold. Keep each new value unique, or two events would share one name.
inline constexpr const char* N_GAMEDATA_CASH_CHANGED = "N_GAMEDATA_CASH_CHANGED";
inline constexpr const char* N_GAMEDATA_RENQI_CHANGED = "N_GAMEDATA_RENQI_CHANGED";
inline constexpr const char* N_GAMEDATA_NAME_CHANGED = "N_GAMEDATA_NAME_CHANGED";
inline constexpr const char* N_GAMEDATA_LEVEL_CHANGED = "N_GAMEDATA_LEVEL_CHANGED";
inline constexpr const char* N_GAMEDATA_TODAY_CHANGED = "N_GAMEDATA_TODAY_CHANGED";
inline constexpr const char* N_GAMEDATA_CLOCK_CHANGED = "N_GAMEDATA_CLOCK_CHANGED";
inline constexpr const char* N_GAMEDATA_CELUE_STARTED = "N_GAMEDATA_CELUE_STARTED";
inline constexpr const char* N_GAME_OVER = "N_GAME_OVER";
inline constexpr const char* N_GAMEDATA_EMPLOYEE_ADDED = "N_GAMEDATA_EMPLOYEE_ADDED";
inline constexpr const char* N_GAMEDATA_EMPLOYEE_MODIFIED = "N_GAMEDATA_EMPLOYEE_MODIFIED";
inline constexpr const char* N_GAMEDATA_EMPLOYEE_DELETED = "N_GAMEDATA_EMPLOYEE_DELETED";
inline constexpr const char* N_GAMEDATA_EMPLOYEE_FIRED = "N_GAMEDATA_EMPLOYEE_FIRED";
inline constexpr const char* N_GAMEDATA_EMPLOYEE_INSTANT_ADDED = "N_GAMEDATA_EMPLOYEE_INSTANT_ADDED";
inline constexpr const char* N_GAMEDATA_SHICAI_CHANGED = "N_GAMEDATA_SHICAI_CHANGED";
inline constexpr const char* N_GAMEDATA_CAIYAOLIST_CHANGED = "N_GAMEDATA_CAIYAOLIST_CHANGED";
inline constexpr const char* N_GAMEDATA_CAIYAO_MODIFIED = "N_GAMEDATA_CAIYAO_MODIFIED";
inline constexpr const char* N_BAIXING_ENTER = "N_BAIXING_ENTER";
inline constexpr const char* N_XIAOER_DELIVERED = "N_XIAOER_DELIVERED"; // a dish served: its waiter, or none from the player
inline constexpr const char* N_BAIXING_JIEZHANG = "N_BAIXING_JIEZHANG";
inline constexpr const char* N_BAIXING_LEAVE = "N_BAIXING_LEAVE";
inline constexpr const char* N_BAIXING_RUNAWAY = "N_BAIXING_RUNAWAY";
inline constexpr const char* N_BAIXING_ADD_RENQI = "N_BAIXING_ADD_RENQI";
inline constexpr const char* N_BAIXING_MINUS_RENQI = "N_BAIXING_MINUS_RENQI";
inline constexpr const char* N_BAIXING_DROP_RENQI = "N_BAIXING_DROP_RENQI";
inline constexpr const char* N_BAIXING_MANYIDU_SHOW = "N_BAIXING_MANYIDU_SHOW";
inline constexpr const char* N_BAIXING_MANYIDU_HIDE = "N_BAIXING_MANYIDU_HIDE";
// The UIEmojiData sent with this refers to its character by a bare pointer that owns nothing. With
// stays false the emoji fades by itself, without a hide request.
inline constexpr const char* N_PEOPLE_EMOJI_SHOW = "N_PEOPLE_EMOJI_SHOW";
inline constexpr const char* N_PEOPLE_EMOJI_HIDE = "N_PEOPLE_EMOJI_HIDE";
inline constexpr const char* N_PEOPLE_HEADCHAT_SHOW = "N_PEOPLE_HEADCHAT_SHOW";
inline constexpr const char* N_PEOPLE_HEADCHAT_HIDE = "N_PEOPLE_HEADCHAT_HIDE";
// Has no N_ prefix, in the identifier or in the value, so a search by that prefix misses it.
inline constexpr const char* PEOPLE_MOVE_ARRIVE_TARGET = "PEOPLE_MOVE_ARRIVE_TARGET";
inline constexpr const char* N_PLAYER_PROGRESS_SHOW = "N_PLAYER_PROGRESS_SHOW";
inline constexpr const char* N_PLAYER_PROGRESS_HIDE = "N_PLAYER_PROGRESS_HIDE";
inline constexpr const char* N_UI_RENQI_FLY = "N_UI_RENQI_FLY";
inline constexpr const char* N_RT_OUT = "N_RT_OUT";
inline constexpr const char* N_TURBO_ACTIVE = "N_TURBO_ACTIVE";
inline constexpr const char* N_TURBO_DEACTIVE = "N_TURBO_DEACTIVE";
inline constexpr const char* N_ALERT_LABEL = "N_ALERT_LABEL";
inline constexpr const char* N_ALERT_BOX = "N_ALERT_BOX";
inline constexpr const char* N_DESC_OUT = "N_DESC_OUT";
// postStoryLine() posts this one. Its HXChatVO takes three answers at most: addOption() returns
// false for a fourth, though an id already present is relabelled instead.
inline constexpr const char* N_UI_JUQING_CHAT = "N_UI_JUQING_CHAT";
inline constexpr const char* N_EMPLOYEE_CHAT = "N_EMPLOYEE_CHAT";
inline constexpr const char* N_UI_JUQING_CHOSEN = "N_UI_JUQING_CHOSEN";
inline constexpr const char* N_UI_JUQING_NEXT = "N_UI_JUQING_NEXT";
// This text is also the beginning of N_GUIDE_UNLOCKEDLIST, so names have to be matched whole, not
// by prefix.
inline constexpr const char* N_GUIDE_UNLOCKED = "N_GUIDE_UNLOCKED";
inline constexpr const char* N_GUIDE_UNLOCKEDLIST = "N_GUIDE_UNLOCKEDLIST";
inline constexpr const char* N_SCENE_CLOSE_PANELS = "N_SCENE_CLOSE_PANELS";
inline constexpr const char* N_GOTO_GONGJIANGPU = "N_GOTO_GONGJIANGPU";
inline constexpr const char* N_LEAVE_GONGJIANGPU = "N_LEAVE_GONGJIANGPU";
inline constexpr const char* N_UI_BUY_ITEM = "N_UI_BUY_ITEM";
inline constexpr const char* N_UI_BUY_SHICAI = "N_UI_BUY_SHICAI";
// Each closing has a name of its own and there is no common one, so code that reacts to several
// must listen for each.
inline constexpr const char* N_UI_BAOBIAO_CLOSED = "N_UI_BAOBIAO_CLOSED";
inline constexpr const char* N_UI_DAOJUCANGKU_CLOSED = "N_UI_DAOJUCANGKU_CLOSED";
inline constexpr const char* N_UI_DAOJU_CLOSED = "N_UI_DAOJU_CLOSED";
inline constexpr const char* N_UI_EMPLOYEE_CLOSED = "N_UI_EMPLOYEE_CLOSED";
// Differs from the next name by a single letter, C against H, and both compile, so check which one
// is meant.
inline constexpr const char* N_UI_LIANGCANG_CLOSED = "N_UI_LIANGCANG_CLOSED";
inline constexpr const char* N_UI_LIANGHANG_CLOSED = "N_UI_LIANGHANG_CLOSED";
inline constexpr const char* N_UI_RECRUIT_CLOSED = "N_UI_RECRUIT_CLOSED";
inline constexpr const char* N_UI_SETTINGS_CLOSED = "N_UI_SETTINGS_CLOSED";
inline constexpr const char* N_UI_STATICITEMSHOP_CLOSED = "N_UI_STATICITEMSHOP_CLOSED";
inline constexpr const char* N_UI_YANFA_CLOSED = "N_UI_YANFA_CLOSED";

} // namespace notify
