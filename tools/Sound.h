#pragma once
// The generated sounds: mono samples at one rate, the files they are written to, and the pieces of
// music composed from fixed notes and seeded variations (so two builds write the same files).

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr int kSoundRate = 22050;
using Samples = std::vector<float>; // -1 .. 1

// 16-bit PCM, for the effects (decoded once and kept by the mixer).
bool writeWav(const std::string& path, const Samples& s);
// Ogg Vorbis, for the music (streamed while it plays). `serial` names the stream inside the file.
bool writeOgg(const std::string& path, const Samples& s, uint32_t serial);

// The music. Each piece loops without a seam: its last bar leads back to its first.
Samples businessPiece(); // the day's business: a pentatonic tune over bass and plucked chords, ~98 s
Samples turboPiece();    // the same tune, faster and busier, while time runs fast, ~69 s
Samples morningPiece();  // before the doors open: slower and softer, over held chords, ~93 s
Samples contestCue();    // the food judge's contest: a short fanfare, played once, ~7 s

} // namespace art
