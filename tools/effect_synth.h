#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamlo {

constexpr int kSynthSampleRate = 44100;

// The files the generator writes into Voices/: the effect sounds by effect number, then network
// message sounds 1 and 2 (sound 3's entry is the first voice phrase's). The language files name
// the same files.
constexpr std::array<std::string_view, 15> kSynthesisedSoundNames{
    "deal.wav",  "card_player.wav", "card_computer.wav", "riffle.wav",    "take.wav",
    "even.wav",  "win.wav",         "loss.wav",          "tie.wav",       "stack_done.wav",
    "coins.wav", "fault.wav",       "bust.wav",          "message_1.wav", "message_2.wav",
};

// 16-bit mono samples at kSynthSampleRate of sound `index` of the table above; the same samples
// on every run. Empty for an index outside the table.
std::vector<std::int16_t> SynthesiseSound(std::size_t index);

// A canonical 44-byte-header PCM wave file of 16-bit mono samples.
std::string WaveFileBytes(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace tamlo
