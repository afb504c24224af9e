// The game's music, composed here: a pentatonic tune in sections (an introduction, the theme, its
// variation, a second theme and its variation, the theme an octave up, an ending that leads back to
// the start) over a plucked bass, plucked or broken chords and a wood block, with a little room echo.

#include "Art.h"
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kRest = 99;

// Steps of the major pentatonic scale (do re mi sol la): step 0 is the key's root, step 5 the root an
// octave up, step -1 the la below it.
int semitonesOf(int step) {
    static const int degree[5] = {0, 2, 4, 7, 9};
    const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
    return octave * 12 + degree[step - octave * 5];
}

struct Note {
    int step;    // kRest for silence
    int eighths; // length in eighth notes
};
using Phrase = std::vector<Note>; // four bars of 4/4: 32 eighths

// Chords of the scale, named by their bass note; every tone is a scale step.
struct Chord {
    int root;
    int tones[3];
};
constexpr Chord kI{0, {0, 2, 3}}, kVI{-1, {-1, 0, 2}}, kII{1, {1, 3, 4}}, kV{3, {3, 4, 6}};
using Bars = std::vector<Chord>; // a chord a bar

Bars operator+(Bars a, const Bars& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The business theme (A) and the second theme (B), two phrases each.
const Phrase kA1{{3, 2}, {4, 1}, {5, 1}, {4, 2}, {3, 2}, {2, 3}, {3, 1}, {2, 2}, {0, 2},
                 {1, 2}, {3, 2}, {4, 1}, {3, 1}, {1, 2}, {3, 6}, {kRest, 2}};
const Phrase kA2{{5, 2}, {4, 1}, {5, 1}, {7, 2}, {5, 2}, {4, 2}, {5, 1}, {4, 1}, {2, 2}, {3, 2},
                 {1, 2}, {2, 1}, {3, 1}, {2, 2}, {1, 2}, {0, 6}, {kRest, 2}};
const Phrase kB1{{4, 4}, {5, 2}, {7, 2}, {6, 3}, {5, 1}, {4, 4}, {3, 2}, {4, 2}, {6, 2}, {4, 2}, {3, 4}, {1, 4}};
const Phrase kB2{{2, 2}, {3, 2}, {5, 2}, {4, 1}, {3, 1}, {4, 3}, {2, 1}, {3, 2}, {4, 2},
                 {6, 2}, {5, 2}, {4, 2}, {6, 2}, {3, 6}, {kRest, 2}};
const Bars kChordsA1{kI, kVI, kII, kV}, kChordsA2{kI, kVI, kV, kI}, kChordsB1{kVI, kVI, kII, kII},
    kChordsB2{kI, kVI, kV, kV};

// The morning's themes: longer notes, phrases that breathe.
const Phrase kM1{{2, 4}, {3, 2}, {5, 2}, {4, 6}, {3, 2}, {1, 4}, {3, 4}, {2, 8}};
const Phrase kM2{{3, 4}, {5, 2}, {6, 2}, {7, 4}, {5, 4}, {4, 2}, {3, 2}, {1, 4}, {0, 8}};
const Phrase kM3{{4, 4}, {5, 4}, {7, 6}, {6, 2}, {5, 4}, {4, 4}, {3, 8}};
const Phrase kM4{{2, 2}, {3, 2}, {4, 4}, {5, 4}, {4, 2}, {2, 2}, {1, 4}, {2, 2}, {1, 2}, {3, 8}};
const Bars kChordsM1{kI, kVI, kII, kI}, kChordsM2{kI, kVI, kV, kI}, kChordsM3{kVI, kII, kII, kV},
    kChordsM4{kI, kVI, kII, kV};

// A variation of a phrase: some long notes gain a grace note from above, some quarters split into
// two eighths with a neighbour, some eighths move a step. The last note (the cadence) stays.
Phrase vary(const Phrase& phrase, uint32_t seed, float amount) {
    Noise r(seed);
    Phrase out;
    for (size_t i = 0; i < phrase.size(); ++i) {
        const Note n = phrase[i];
        const float roll = r.unit();
        const int direction = r.next() % 2 ? 1 : -1;
        if (i + 1 == phrase.size() || n.step == kRest) {
            out.push_back(n);
        } else if (n.eighths >= 3 && roll < amount) {
            out.push_back({n.step + 1, 1});
            out.push_back({n.step, n.eighths - 1});
        } else if (n.eighths == 2 && roll < amount * 0.6f) {
            out.push_back({n.step, 1});
            out.push_back({n.step + direction, 1});
        } else if (n.eighths == 1 && roll < amount * 0.4f) {
            out.push_back({n.step + direction, 1});
        } else {
            out.push_back(n);
        }
    }
    return out;
}

Phrase octaveUp(Phrase phrase) {
    for (Note& n : phrase)
        if (n.step != kRest) n.step += 5;
    return phrase;
}

// What plays under the tune in a section.
enum Texture : unsigned {
    kBass = 1,       // root on the first beat, fifth on the third
    kLongBass = 2,   // the root held through the bar
    kOffbeats = 4,   // the chord plucked between the beats
    kBroken = 8,     // the chord broken into running eighths
    kWoodBlock = 16, // a wood block on the second and fourth beats
    kHeld = 32,      // the chord held softly through the bar
};

struct Section {
    std::vector<Phrase> melody; // empty: the accompaniment alone
    Bars chords;
    unsigned texture;
    float melodyGain = 1;
};

struct Voice {
    int harmonics;
    float decay;   // per second, of the fundamental; upper partials fade faster
    float release; // seconds of ring past the note's end
    float vibrato; // depth as a fraction of the pitch
    float attack;  // seconds
};
constexpr Voice kPluck{8, 2.2f, 0.18f, 0.003f, 0.004f};     // the tune: a plucked string
constexpr Voice kSoftPluck{5, 1.6f, 0.35f, 0.004f, 0.012f}; // the morning's tune
constexpr Voice kChordPluck{4, 3.5f, 0.10f, 0.0f, 0.003f};
constexpr Voice kBassVoice{3, 1.5f, 0.10f, 0.0f, 0.006f};
constexpr Voice kPad{2, 0.15f, 0.60f, 0.002f, 0.35f};

class Score {
public:
    Score(float bpm, int key) : eighth_(30.0f / bpm), key_(key) {}

    float eighth() const { return eighth_; }
    float bar() const { return eighth_ * 8; }

    float frequency(int step, int octave) const {
        return 261.63f * std::pow(2.0f, static_cast<float>(key_ + semitonesOf(step) + 12 * octave) / 12.0f);
    }

    void tone(float start, float length, float freq, float gain, const Voice& v) {
        const size_t a = static_cast<size_t>(start * kSoundRate);
        const size_t n = static_cast<size_t>((length + v.release) * kSoundRate);
        if (s_.size() < a + n) s_.resize(a + n);
        // Partials above the highest frequency the rate can hold would fold back as false notes.
        const int harmonics = std::min(v.harmonics, static_cast<int>(0.45f * kSoundRate / freq));
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            const float swell = std::min(1.0f, t / 0.25f);
            phase += kTau * freq * (1 + v.vibrato * swell * std::sin(kTau * 5.2f * t)) / kSoundRate;
            if (phase > kTau) phase -= kTau;
            float value = 0;
            for (int h = 1; h <= harmonics; ++h)
                value += std::sin(phase * static_cast<float>(h)) / std::pow(static_cast<float>(h), 1.3f) *
                         std::exp(-t * v.decay * (1 + 0.45f * static_cast<float>(h - 1)));
            float env = std::min(1.0f, t / v.attack);
            if (t > length) env *= std::max(0.0f, 1 - (t - length) / v.release);
            s_[a + i] += value * env * gain;
        }
    }

    // A hollow knock: two short partials.
    void woodBlock(float start, float gain) {
        const size_t a = static_cast<size_t>(start * kSoundRate), n = static_cast<size_t>(0.08f * kSoundRate);
        if (s_.size() < a + n) s_.resize(a + n);
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            const float env = std::exp(-t * 55) * std::min(1.0f, t * 2000);
            s_[a + i] += (std::sin(kTau * 1150 * t) + 0.4f * std::sin(kTau * 2930 * t)) * env * gain;
        }
    }

    // A gong: inharmonic partials that fade slowly, and a breath of noise at the stroke.
    void gong(float start, float length, float freq, float gain) {
        const size_t a = static_cast<size_t>(start * kSoundRate), n = static_cast<size_t>(length * kSoundRate);
        if (s_.size() < a + n) s_.resize(a + n);
        static const float partials[] = {1.0f, 1.48f, 2.03f, 2.61f, 3.47f};
        Noise r(17);
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            float value = 0;
            for (int p = 0; p < 5; ++p)
                value += std::sin(kTau * freq * partials[p] * t) * std::exp(-t * (0.9f + static_cast<float>(p))) /
                         static_cast<float>(1 + p);
            value += (r.unit() * 2 - 1) * 0.3f * std::exp(-t * 30);
            s_[a + i] += value * gain * std::min(1.0f, t * 300) * std::min(1.0f, (length - t) * 4);
        }
    }

    // Plays `phrase` from `start` on voice `v`; returns its end.
    float melody(float start, const Phrase& phrase, float gain, const Voice& v) {
        float t = start;
        for (const Note& n : phrase) {
            const float length = static_cast<float>(n.eighths) * eighth_;
            // The first beat of a bar is leant on a little.
            const float accent = std::fmod(t - start + 0.001f, bar()) < 0.01f ? 1.12f : 1.0f;
            if (n.step != kRest) tone(t, length * 0.96f, frequency(n.step, 0), gain * accent, v);
            t += length;
        }
        return t;
    }

    void accompany(float start, const Chord& c, unsigned texture) {
        const float e = eighth_;
        if (texture & kBass) {
            tone(start, e * 3.6f, frequency(c.root, -2), 0.42f, kBassVoice);
            tone(start + e * 4, e * 3.6f, frequency(c.root + 3, -2), 0.36f, kBassVoice);
        }
        if (texture & kLongBass) tone(start, e * 7.8f, frequency(c.root, -2), 0.40f, kBassVoice);
        if (texture & kOffbeats)
            for (int beat = 0; beat < 4; ++beat)
                for (int step : c.tones)
                    tone(start + e * static_cast<float>(2 * beat + 1), e * 0.8f, frequency(step, -1), 0.07f, kChordPluck);
        if (texture & kBroken) {
            static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int i = 0; i < 8; ++i) {
                const int step = c.tones[order[i]] + (i == 2 || i == 5 ? 5 : 0);
                tone(start + e * static_cast<float>(i), e * 1.5f, frequency(step, -1), i % 2 ? 0.07f : 0.10f, kChordPluck);
            }
        }
        if (texture & kHeld)
            for (int step : c.tones) tone(start, e * 7.6f, frequency(step, -1), 0.06f, kPad);
        if (texture & kWoodBlock) {
            woodBlock(start + e * 2, 0.10f);
            woodBlock(start + e * 6, 0.10f);
            woodBlock(start + e * 7, 0.05f);
        }
    }

    // Plays the sections one after the other; returns the end.
    float play(const std::vector<Section>& sections, const Voice& voice) {
        float t = 0;
        for (const Section& section : sections) {
            for (size_t b = 0; b < section.chords.size(); ++b)
                accompany(t + static_cast<float>(b) * bar(), section.chords[b], section.texture);
            float m = t;
            for (const Phrase& phrase : section.melody) m = melody(m, phrase, 0.30f * section.melodyGain, voice);
            t += static_cast<float>(section.chords.size()) * bar();
        }
        return t;
    }

    // The piece, `length` seconds, with a little echo of a room, scaled to a fixed peak. A loop has
    // what rings past its end laid over its start, so it repeats without a seam; a cue keeps its tail.
    Samples finish(float length, bool loop) {
        const size_t n = static_cast<size_t>(length * kSoundRate);
        s_.resize(std::max(s_.size(), n) + static_cast<size_t>(1.5f * kSoundRate));
        Samples wet(s_.size());
        for (size_t d : {743u, 821u, 887u, 953u}) { // 34 to 43 ms
            std::vector<float> line(d, 0);
            for (size_t i = 0; i < s_.size(); ++i) {
                const float out = line[i % d];
                line[i % d] = s_[i] + out * 0.72f;
                wet[i] += out;
            }
        }
        Samples out(loop ? n : s_.size(), 0);
        for (size_t i = 0; i < s_.size(); ++i) out[i % out.size()] += s_[i] + wet[i] * 0.05f;
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        if (peak > 0)
            for (float& v : out) v *= 0.85f / peak;
        return out;
    }

private:
    float eighth_;
    int key_; // semitones above middle C
    Samples s_;
};

// The business tune: the pieces differ in tempo, key, the seeds of their variations and texture.
std::vector<Section> businessForm(uint32_t seed, unsigned extra) {
    return {
        {{}, {kI, kI}, kBroken},
        {{kA1, kA2}, kChordsA1 + kChordsA2, kBass | kOffbeats | extra},
        {{vary(kA1, seed, 0.5f), vary(kA2, seed + 1, 0.5f)}, kChordsA1 + kChordsA2, kBass | kBroken | kWoodBlock},
        {{kB1, kB2}, kChordsB1 + kChordsB2, kLongBass | kBroken | extra},
        {{vary(kB1, seed + 2, 0.6f), vary(kB2, seed + 3, 0.4f)}, kChordsB1 + kChordsB2, kBass | kOffbeats | kWoodBlock},
        {{octaveUp(vary(kA1, seed + 4, 0.3f)), vary(kA2, seed + 5, 0.3f)}, kChordsA1 + kChordsA2,
         kBass | kBroken | kWoodBlock, 0.85f},
        {{}, {kVI, kV}, kLongBass | kHeld},
    };
}

} // namespace

Samples businessPiece() {
    Score score(108, 2); // in D
    return score.finish(score.play(businessForm(101, 0), kPluck), true);
}

Samples turboPiece() {
    Score score(152, 7); // in G
    return score.finish(score.play(businessForm(202, kWoodBlock), kPluck), true);
}

Samples morningPiece() {
    Score score(72, 0); // in C
    const std::vector<Section> form{
        {{}, {kI, kVI}, kHeld | kLongBass},
        {{kM1, kM2}, kChordsM1 + kChordsM2, kHeld | kLongBass},
        {{kM3, kM4}, kChordsM3 + kChordsM4, kHeld | kBass | kBroken, 0.9f},
        {{vary(kM1, 301, 0.4f), vary(kM2, 302, 0.3f)}, kChordsM1 + kChordsM2, kHeld | kLongBass | kBroken},
        {{}, {kII, kV}, kHeld | kLongBass},
    };
    return score.finish(score.play(form, kSoftPluck), true);
}

Samples contestCue() {
    Score score(126, 2);
    // A run up the scale, a gong under the full chord, and a last call of the tune.
    score.melody(0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, 0.30f, kPluck);
    const float hit = score.bar();
    score.gong(hit, 3.5f, score.frequency(0, -2), 0.45f);
    for (int step : {5, 7, 8, 10}) score.tone(hit, score.eighth() * 5, score.frequency(step, 0), 0.16f, kPluck);
    score.accompany(hit, kI, kLongBass | kHeld);
    score.melody(hit, {{kRest, 5}, {8, 1}, {7, 1}, {8, 1}, {10, 8}}, 0.30f, kPluck);
    return score.finish(hit + score.bar() * 2, false);
}

} // namespace art
