// Every sound the game plays, synthesised: the short effects, written as 16-bit mono WAV files, and
// the music (Music.cpp) as Ogg Vorbis; the desktop's audio resolves "coin.mp3" to "coin.wav" and
// "yingye.mp3" to "yingye.ogg".

#include "Art.h"
#include "Sound.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace art {

namespace {

constexpr int kRate = kSoundRate;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Adds a decaying tone to what is already in the buffer, so notes may overlap. The buffer grows
// with silence when the note runs past its end and is never cut. Harmonic h has 1/h² of the
// strength: 1, 1/4, 1/9.
void note(Samples& s, float start, float length, float freq, float gain, float decay, int harmonics = 3) {
    size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
    if (s.size() < a + n) s.resize(a + n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The tone rises over 2.5 ms and falls to zero over the last 17 ms, since a sudden start
        // or stop would click. Between them, a decay of 10 leaves 37% after 0.1 s.
        float env = std::exp(-t * decay) * std::min(1.0f, t * 400) * std::min(1.0f, (length - t) * 60);
        float v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTau * freq * h * t) / static_cast<float>(h * h);
        s[a + i] += v * env * gain;
    }
}

void noise(Samples& s, float start, float length, float gain, float smooth, uint32_t seed) {
    size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
    if (s.size() < a + n) s.resize(a + n);
    // The order of draws from r decides the sound: an extra or moved draw changes every sample
    // after it.
    Noise r(seed);
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float white = r.unit() * 2 - 1;
        // low follows the slow part of the noise, and taking it away below leaves the hiss. A
        // larger smooth follows faster and so removes more.
        low += (white - low) * smooth;
        float crackle = (r.next() % 97 == 0) ? (r.unit() * 2 - 1) : 0;
        // Fades in over 50 ms and out over the last 125 ms, with a slow wobble between 0.4 and 1
        // about 3.7 times a second.
        float env = std::min(1.0f, t * 20) * std::min(1.0f, (length - t) * 8) * (0.7f + 0.3f * std::sin(t * 23));
        s[a + i] += ((white - low) * 0.5f + crackle) * env * gain;
    }
}

// Twelve semitones double the frequency: pitch(12) is about 523 Hz and pitch(19) about 784 Hz.
float pitch(int semitone) { return 261.63f * std::pow(2.0f, semitone / 12.0f); } // from middle C

} // namespace

bool writeWav(const std::string& path, const Samples& s) {
    std::vector<int16_t> pcm(s.size());
    // Overlapping notes can add up past 1, and clamping keeps them from wrapping round in 16 bits:
    // 1.3 becomes 30000, -0.5 becomes -15000.
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, s[i])) * 30000));
    // The bytes go out in the machine's own order, while WAV wants the low byte first, so this
    // relies on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples. 1000 samples give 2036.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, kRate);
    u32(out, kRate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    if (!out) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

bool writeSounds(const std::string& folder) {
    bool ok = true;
    // The write stands before `&& ok`, so one failed file does not stop the others from being
    // tried.
    auto put = [&](const char* name, const Samples& s) { ok = writeWav(folder + "/" + name + ".wav", s) && ok; };

    auto music = [&](const char* name, const Samples& s, uint32_t serial) {
        ok = writeOgg(folder + "/" + name + ".ogg", s, serial) && ok;
    };
    music("yingye", businessPiece(), 1);
    music("turbo", turboPiece(), 2);
    music("morning", morningPiece(), 3);
    music("contest", contestCue(), 4);
    {
        Samples s;
        note(s, 0, 0.09f, 1975.5f, 0.4f, 10);
        note(s, 0.07f, 0.3f, 2637.0f, 0.4f, 9);
        put("coin", s);
    }
    {
        Samples s;
        noise(s, 0, 1.4f, 0.5f, 0.05f, 5);
        put("cooking", s);
        Samples t;
        noise(t, 0, 0.5f, 0.5f, 0.05f, 6);
        put("cooking-t", t);
    }
    {
        Samples s;
        // The upper note has one harmonic and a faster decay, so it colours the strike and leaves
        // the lower one ringing.
        note(s, 0, 0.8f, 1568.0f, 0.45f, 5, 4);
        note(s, 0, 0.8f, 2093.0f, 0.15f, 7, 1);
        put("cooked", s);
    }
    {
        Samples s;
        const int steps[] = {0, 4, 7, 12};
        // A major chord climbing from 523 Hz to its octave; the notes start 0.12 s apart and last
        // 0.5 s, so they ring together.
        for (int i = 0; i < 4; ++i) note(s, i * 0.12f, 0.5f, pitch(steps[i] + 12), 0.3f, 4);
        put("newday", s);
    }
    {
        Samples s;
        note(s, 0, 0.06f, 880.0f, 0.35f, 50, 2);
        put("touch", s);
    }
    {
        Samples s;
        note(s, 0, 1.6f, 98.0f, 0.5f, 2.2f, 6);
        noise(s, 0, 0.15f, 0.4f, 0.3f, 9);
        note(s, 0.5f, 0.4f, pitch(12), 0.25f, 5);
        note(s, 0.7f, 0.6f, pitch(19), 0.25f, 4);
        put("match", s);
    }
    return ok;
}

} // namespace art
