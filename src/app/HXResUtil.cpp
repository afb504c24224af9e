/*
 * Builds the resource names of characters and furniture, caches character animations, and controls
 * music and effects. The animation getters look in the shared AnimationCache under a name made
 * from their parameters and build only on a miss. The sound calls share one SoundState, which
 * holds the switches as "on" while the settings store keeps them as "mute". Until the stored
 * switches are read or a setter is called, both count as on. A cue borrows the music channel, and
 * the remembered music file lets resumeBgm() take it back.
 */
#include "app/HXResUtil.h"

#include "engine/AnimationCache.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kBgmMuteKey = "bgmMute";
constexpr const char* kSfxMuteKey = "sfxMute";
constexpr int kMaxBodyFrames = 5;
constexpr float kBodyFrameDelay = 0.15f;

// Indexed by the numeric value of ePeopleAct, so the order here must follow that enum. The words
// become part of the frame names, so changing one also changes which pictures are looked up.
constexpr std::array<const char*, 7> kActWords{"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"};

struct SoundState {
    bool loaded = false;
    bool bgmOn = true;
    bool sfxOn = true;
    std::string currentBgm;
    bool cuePlaying = false; // a cue holds the music channel; the remembered music waits
};

SoundState& sound() {
    static SoundState state;
    return state;
}

const char* actWord(ePeopleAct act) {
    const auto index = static_cast<std::size_t>(act);
    // A value outside the table falls back to "Stop"; a negative one does too, because the cast
    // turns it into a huge index.
    return index < kActWords.size() ? kActWords[index] : kActWords[0];
}

std::string formatName(const char* format, int id) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, id);
    return buffer;
}


} // namespace

int HXResUtil::randomHeadResId(bool look) {
    return look ? pel::Random::shared().uniformInt(101, 130) : pel::Random::shared().uniformInt(301, 330);
}

int HXResUtil::randomBodyResId(bool look) {
    return look ? pel::Random::shared().uniformInt(701, 702) : pel::Random::shared().uniformInt(501, 502);
}

// For example, 335 gives 305 and 360 gives 330, while 330 and 341 stay as they are.
int HXResUtil::adjustedHeadId(int headId) { return headId > 330 && headId != kGuideHead ? headId - 30 : headId; }

std::string HXResUtil::getHeadFrame(int headId, bool back) {
    return formatName(back ? "head%dT.png" : "head%dB.png", adjustedHeadId(headId));
}

std::string HXResUtil::getHeadIconFrame(int headId) { return getHeadFrame(headId, false); }

std::string HXResUtil::getBodyFrame(int bodyId, eDirection d, ePeopleAct act, int frame) {
    return "body" + std::to_string(bodyId) + actWord(act) + (isBackView(d) ? "T" : "B") + std::to_string(frame) +
           ".png";
}

pel::AnimationPtr HXResUtil::getBodyAnim(int bodyId, eDirection d, ePeopleAct act) {
    const std::string name =
        "bodyAnim" + std::to_string(bodyId) + "-" + actWord(act) + "-" + (isBackView(d) ? "T" : "B");
    pel::AnimationCache& cache = pel::AnimationCache::get();
    if (pel::AnimationPtr cached = cache.get(name)) return cached;

    auto animation = std::make_shared<pel::Animation>();
    animation->delayPerFrame = kBodyFrameDelay;
    for (int n = 1; n <= kMaxBodyFrames; ++n) {
        std::string frame = getBodyFrame(bodyId, d, act, n);
        // Frames must be numbered from 1 without gaps: with frames 1, 2 and 4 present, the loop
        // ends at 3 and the animation has two frames.
        if (!pel::SpriteFrameCache::get().getSpriteFrame(frame)) break;
        animation->frames.push_back(std::move(frame));
    }
    if (animation->frames.empty())
        stopForBrokenContent("素材却少帧 " + getBodyFrame(bodyId, d, act, 1) +
                             " (the character art is incomplete: this frame is missing)");
    // Reached only with at least one frame, since stopForBrokenContent() does not return; an empty
    // animation therefore never enters the cache.
    cache.add(name, animation);
    return animation;
}

pel::AnimationPtr HXResUtil::getHeadSmileAnim(int headId) {
    const int id = adjustedHeadId(headId);
    const std::string name = formatName("headSmileAnim%d", id);
    pel::AnimationCache& cache = pel::AnimationCache::get();
    if (pel::AnimationPtr cached = cache.get(name)) return cached;

    auto animation = std::make_shared<pel::Animation>();
    animation->delayPerFrame = 1.0f;
    const std::string open = getHeadFrame(id, false), closed = formatName("head%dX.png", id);
    for (int i = 0; i < 5; ++i) animation->frames.insert(animation->frames.end(), {open, open, closed});
    cache.add(name, animation);
    return animation;
}

void HXResUtil::stopForBrokenContent(const std::string& message) {
    std::fprintf(stderr, "pelmora: broken content: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

std::string HXResUtil::getStaticItemFrame(int resId) { return formatName("%d.png", resId); }

std::string HXResUtil::getStaticItemFrame(int resId, eDirection d) {
    // The front view carries no letter here, unlike heads and bodies: 12 gives "12T.png" from
    // behind and "12.png" otherwise.
    return formatName(isBackView(d) ? "%dT.png" : "%d.png", resId);
}

void HXResUtil::initSoundSettings() {
    if (!sound().loaded) reloadSoundSettings();
}

void HXResUtil::reloadSoundSettings() {
    SoundState& state = sound();
    state.loaded = true;
    // The default of false means "not muted", so a store without these keys starts with music and
    // effects on.
    state.bgmOn = !pel::Settings::get().getBool(kBgmMuteKey, false);
    state.sfxOn = !pel::Settings::get().getBool(kSfxMuteKey, false);
}

void HXResUtil::setBgmOn(bool on) {
    SoundState& state = sound();
    pel::Settings::get().setBool(kBgmMuteKey, !on);
    state.bgmOn = on;
    // Clears the cue mark, so a later resumeBgm() returns without touching the music.
    state.cuePlaying = false;
    if (!on) pel::Audio::get().stopMusic();
    else if (!state.currentBgm.empty()) pel::Audio::get().playMusic(state.currentBgm, false);
}

void HXResUtil::setSfxOn(bool on) {
    pel::Settings::get().setBool(kSfxMuteKey, !on);
    sound().sfxOn = on;
    if (!on) pel::Audio::get().stopAllEffects();
}

bool HXResUtil::isBgmOn() { return sound().bgmOn; }

bool HXResUtil::isSfxOn() { return sound().sfxOn; }

void HXResUtil::playBgm(const char* file) {
    SoundState& state = sound();
    state.currentBgm = file;
    state.cuePlaying = false;
    if (state.bgmOn) pel::Audio::get().playMusic(file, true);
}

void HXResUtil::playCue(const char* file) {
    SoundState& state = sound();
    // Leaves before the cue is marked, so with music off resumeBgm() has nothing to end. The
    // remembered file is not changed on either path.
    if (!state.bgmOn) return;
    state.cuePlaying = true;
    pel::Audio::get().playMusic(file, false);
}

void HXResUtil::resumeBgm() {
    SoundState& state = sound();
    // Without this check, a call with no cue before it would start the remembered music over
    // again.
    if (!state.cuePlaying) return;
    state.cuePlaying = false;
    if (state.bgmOn && !state.currentBgm.empty()) pel::Audio::get().playMusic(state.currentBgm, true);
}

void HXResUtil::playSfx(const char* file) {
    if (sound().sfxOn) pel::Audio::get().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
