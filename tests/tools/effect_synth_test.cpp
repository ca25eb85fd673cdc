/*
 * Checks the synthesised sounds and the WAV writer. Each sound is checked for length, peak and
 * quiet ends. Synthesis must repeat exactly, and no two sounds may match. Names must be distinct
 * .wav names that SafeSoundName keeps. WaveFileBytes must write a 44-byte PCM header and then the
 * samples.
 */
#include "effect_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "language.h"
#include "sounds.h"

namespace tamlo {
namespace {

// Reads width bytes from at as an unsigned little-endian number, starting at the last byte and
// shifting each earlier byte in below it. Example: 44 AC 00 00 reads as 0xAC44, which is 44100.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

TEST(EffectSynth, EverySoundIsShortAudibleUnclippedAndStartsAndEndsAtRest)
{
    // The names list has two entries beyond kEffectCount, and every index of it is synthesised.
    ASSERT_EQ(kSynthesisedSoundNames.size(), static_cast<std::size_t>(kEffectCount) + 2);
    for (std::size_t i = 0; i < kSynthesisedSoundNames.size(); ++i) {
        SCOPED_TRACE(kSynthesisedSoundNames[i]);
        const auto samples = SynthesiseSound(i);
        // The length is the sample count over kSynthSampleRate, and must lie between 0.1 and 1.1
        // seconds.
        const double seconds = static_cast<double>(samples.size()) / kSynthSampleRate;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 1.1);
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Integer division makes the peak bounds 9830 and 22936, about 30% and 70% of full scale.
        EXPECT_GE(peak, 32767 * 3 / 10);
        EXPECT_LE(peak, 32767 * 7 / 10);
        // A step from or to silence would click.
        EXPECT_LE(std::abs(samples.front()), 300);
        // The first sample may be up to 300 from zero; the last must be exactly zero.
        EXPECT_EQ(samples.back(), 0);
    }
}

TEST(EffectSynth, SameSamplesOnEveryRunAndNoTwoSoundsAlike)
{
    std::set<std::vector<std::int16_t>> distinct;
    for (std::size_t i = 0; i < kSynthesisedSoundNames.size(); ++i) {
        const auto first = SynthesiseSound(i);
        EXPECT_EQ(first, SynthesiseSound(i)) << kSynthesisedSoundNames[i];
        distinct.insert(first);
    }
    EXPECT_EQ(distinct.size(), kSynthesisedSoundNames.size());
    // An index one past the list yields no samples.
    EXPECT_TRUE(SynthesiseSound(kSynthesisedSoundNames.size()).empty());
}

TEST(EffectSynth, NamesArePlainDistinctWaveFileNames)
{
    std::set<std::string_view> names(kSynthesisedSoundNames.begin(), kSynthesisedSoundNames.end());
    EXPECT_EQ(names.size(), kSynthesisedSoundNames.size());
    for (std::string_view name : kSynthesisedSoundNames) {
        EXPECT_EQ(SafeSoundName(name), name);
        EXPECT_TRUE(name.ends_with(".wav")) << name;
    }
}

TEST(WaveFileBytes, WritesTheCanonicalPcmHeaderAndLittleEndianSamples)
{
    const std::vector<std::int16_t> samples{0, 1, -2, 32767, -32768};
    const std::string bytes = WaveFileBytes(samples, 44100);
    // The 44-byte header is followed by two bytes for each of the 5 samples.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size is 36 plus the 10 data bytes. Further down, the byte rate 88200 is 44100 times
    // 2 bytes per mono 16-bit frame.
    EXPECT_EQ(LittleEndian(bytes, 4, 4), 36u + 10u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(bytes, 16, 4), 16u);
    EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(LittleEndian(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(LittleEndian(bytes, 24, 4), 44100u);
    EXPECT_EQ(LittleEndian(bytes, 28, 4), 88200u);
    EXPECT_EQ(LittleEndian(bytes, 32, 2), 2u);
    EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(LittleEndian(bytes, 40, 4), 10u);
    // Each sample is two's complement, low byte first.
    EXPECT_EQ(bytes.substr(44), std::string("\x00\x00\x01\x00\xFE\xFF\xFF\x7F\x00\x80", 10));

    const auto riffle = SynthesiseSound(EffectRiffle);
    // The duration rounds up to whole milliseconds. For example, one sample at 44100 Hz gives
    // (1000 + 44099) / 44100 = 1.
    EXPECT_EQ(WaveDurationMilliseconds(WaveFileBytes(riffle, kSynthSampleRate)),
              static_cast<int>((riffle.size() * 1000 + kSynthSampleRate - 1) / kSynthSampleRate));
}

}  // namespace
}  // namespace tamlo
