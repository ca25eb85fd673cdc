/*
 * Tests how sounds are picked and timed. PhraseEntry maps a phrase, a voice type 0 to 3 and two
 * draws, r2 in 0..1 and r3 in 0..2, to an entry from kFirstPhraseEntry to kLastPhraseEntry.
 * EffectEntry and NetworkSoundEntry give the fixed entries. ChooseSounds combines these under the
 * sound settings and a CosmeticRandom. WaveDurationMilliseconds reads a RIFF/WAVE byte string, and
 * the helpers Wave, Chunk and Format build such files in memory, so the parser meets exact
 * layouts, including truncated ones.
 */
#include "sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "live_settings.h"
#include "random.h"

namespace tamlo {
namespace {

TEST(PhraseEntry, FollowsTheEntryRuleOfEveryPhrase)
{
    struct Case {
        // phrase, voice, r2 and r3 are passed straight to PhraseEntry, and entry is its expected
        // result. For example, PhraseBeatenComputerAttacked gives 966 for voice 0 and 969 for
        // voice 3, whatever the draws.
        int phrase, voice, r2, r3, entry;
    };
    const Case cases[] = {
        {PhraseComputerTakes, 0, 0, 0, 990},
        {PhraseComputerTakes, 3, 1, 2, 1001},
        {PhraseBeatenComputerAttacked, 0, 1, 2, 966},
        {PhraseBeatenComputerAttacked, 3, 0, 0, 969},
        {PhraseWin, 1, 1, 0, 979},
        {PhraseWin, 2, 0, 2, 976},
        {PhraseHumanTakes, 0, 0, 1, 982},
        {PhraseHumanTakes, 3, 1, 1, 989},
        {PhraseBeatenHumanAttacked, 2, 1, 2, 972},
        {PhraseLoss, 2, 0, 1, 1008},
        {PhraseLoss, 3, 1, 2, 1013},
        {PhraseDraw, 3, 1, 2, 1017},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhraseEntry(c.phrase, c.voice, c.r2, c.r3), c.entry)
            << "phrase " << c.phrase << " voice " << c.voice << " r2 " << c.r2 << " r3 " << c.r3;
}

// Every (phrase, voice, wording) reaches its own entry, and together they fill 966 … 1017.
TEST(PhraseEntry, EveryChoiceLandsInsideThePhraseEntriesAndEachEntryHasOneMeaning)
{
    // Maps each entry to every (phrase, voice, wording) triple that reaches it.
    std::map<int, std::set<std::tuple<int, int, int>>> meanings;
    for (int phrase = 0; phrase < kPhraseCount; ++phrase)
        for (int voice = 0; voice < kVoiceTypeCount; ++voice)
            for (int r2 = 0; r2 <= 1; ++r2)
                for (int r3 = 0; r3 <= 2; ++r3) {
                    const int entry = PhraseEntry(phrase, voice, r2, r3);
                    ASSERT_GE(entry, kFirstPhraseEntry);
                    ASSERT_LE(entry, kLastPhraseEntry);
                    // Only the draw that a phrase uses picks its wording.
                    const int wording = entry >= 990 && entry <= 1013 ? r3 : entry >= 974 && entry <= 989 ? r2 : 0;
                    meanings[entry].insert({phrase, voice, wording});
                }
    // Every entry in the range must be reached, and each by exactly one meaning.
    EXPECT_EQ(meanings.size(), static_cast<std::size_t>(kLastPhraseEntry - kFirstPhraseEntry + 1));
    for (const auto& [entry, those] : meanings) EXPECT_EQ(those.size(), 1u) << entry;
}

TEST(PhraseEntry, ArgumentsOutOfRangeGiveNoEntry)
{
    // PhraseNone, a phrase at kPhraseCount, a voice outside 0 to 3, r2 of 2 or r3 of 3 each give
    // -1.
    EXPECT_EQ(PhraseEntry(PhraseNone, 0, 0, 0), -1);
    EXPECT_EQ(PhraseEntry(kPhraseCount, 0, 0, 0), -1);
    EXPECT_EQ(PhraseEntry(PhraseWin, 4, 0, 0), -1);
    EXPECT_EQ(PhraseEntry(PhraseWin, -1, 0, 0), -1);
    EXPECT_EQ(PhraseEntry(PhraseWin, 0, 2, 0), -1);
    EXPECT_EQ(PhraseEntry(PhraseLoss, 0, 0, 3), -1);
}

TEST(EffectEntry, NamesEntry950PlusTheEffectAndOnlyTheRiffleWaits)
{
    EXPECT_EQ(EffectEntry(EffectDeal), 950);
    EXPECT_EQ(EffectEntry(EffectWin), 956);
    EXPECT_EQ(EffectEntry(EffectBust), 962);
    EXPECT_EQ(EffectEntry(EffectNone), -1);
    EXPECT_EQ(EffectEntry(kEffectCount), -1);
    // Only effect 3 plays to its end; it is the riffle, whose entry is 953.
    for (int effect = 0; effect < kEffectCount; ++effect) EXPECT_EQ(EffectPlaysToEnd(effect), effect == 3) << effect;

    // Network sounds 1 to 3 map to 964 to 966, and 0 and 4 give -1.
    EXPECT_EQ(NetworkSoundEntry(0), -1);
    EXPECT_EQ(NetworkSoundEntry(1), 964);
    EXPECT_EQ(NetworkSoundEntry(3), 966);
    EXPECT_EQ(NetworkSoundEntry(4), -1);
}

TEST(ChooseSounds, Setting30GatesEffectAndVoiceAndSettings31And32PickTheVoice)
{
    struct Case {
        // effects is setting 30. In these cases 0 plays nothing, 1 only the effect, 2 only the
        // voice and 3 both. For this phrase, voice and sex pick among 966 to 969.
        int effects, voice, sex;
        int effectEntry, phraseEntry;
    };
    // Effect 3 with phrase 1 (one wording, so no draw decides the entry).
    const Case cases[] = {
        {0, 0, 0, -1, -1},   {1, 0, 0, 953, -1},  {2, 0, 0, -1, 966}, {3, 0, 0, 953, 966},
        {3, 0, 1, 953, 967}, {3, 1, 0, 953, 968}, {2, 1, 1, -1, 969},
    };
    for (const Case& c : cases) {
        LiveSettings settings;
        settings.Set(SoundEffects, c.effects);
        settings.Set(Voice, c.voice);
        settings.Set(VoiceSex, c.sex);
        CosmeticRandom cosmetic;
        const SoundChoice choice = ChooseSounds(EffectRiffle, PhraseBeatenComputerAttacked, settings, cosmetic);
        EXPECT_EQ(choice.effectEntry, c.effectEntry) << "setting 30 = " << c.effects;
        // The riffle plays to its end, so effectToEnd is set exactly when an effect entry is
        // chosen.
        EXPECT_EQ(choice.effectToEnd, c.effectEntry != -1);
        EXPECT_EQ(choice.phraseEntry, c.phraseEntry) << c.effects << c.voice << c.sex;
    }

    LiveSettings settings;
    settings.Set(SoundEffects, 3);
    CosmeticRandom cosmetic;
    const SoundChoice none = ChooseSounds(EffectNone, PhraseNone, settings, cosmetic);
    EXPECT_EQ(none.effectEntry, -1);
    EXPECT_EQ(none.phraseEntry, -1);
    // EffectTake does not wait for its end.
    EXPECT_FALSE(ChooseSounds(EffectTake, PhraseNone, settings, cosmetic).effectToEnd);
}

TEST(ChooseSounds, EveryWordingOfAPhraseIsHeard)
{
    LiveSettings settings;
    settings.Set(SoundEffects, 2);
    // With a fixed seed, 100 draws of each phrase must hit all three wordings of the loss and both
    // wordings of the win.
    CosmeticRandom cosmetic(7);
    std::set<int> loss, win;
    for (int i = 0; i < 100; ++i) {
        loss.insert(ChooseSounds(EffectNone, PhraseLoss, settings, cosmetic).phraseEntry);
        win.insert(ChooseSounds(EffectNone, PhraseWin, settings, cosmetic).phraseEntry);
    }
    EXPECT_EQ(loss, (std::set<int>{1002, 1006, 1010}));
    EXPECT_EQ(win, (std::set<int>{974, 978}));
}

// A wave file: "RIFF", "WAVE", then the given chunks.
std::string Wave(const std::string& chunks)
{
    // The RIFF size counts the "WAVE" tag plus every chunk, and is written little-endian.
    const auto size = static_cast<std::uint32_t>(4 + chunks.size());
    std::string out = "RIFF";
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    return out + "WAVE" + chunks;
}

std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize = 0xFFFFFFFFu)
{
    // 0xFFFFFFFF means no claimed size, so the real body length is written. Any other claimedSize
    // is written as given, which lets a test declare more data than the string holds.
    const std::uint32_t size = claimedSize != 0xFFFFFFFFu ? claimedSize : static_cast<std::uint32_t>(body.size());
    std::string out = id;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    // A body of odd length gets a pad byte, as RIFF aligns chunks to two bytes. The size field
    // does not count that byte.
    return out + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

// PCM format of the given rate, mono, 16 bits: byte rate 2 × rate.
std::string Format(std::uint32_t rate)
{
    // The body follows the standard WAVE fmt layout: format and channel fields, then rate and byte
    // rate, then block alignment and bit depth.
    std::string body = std::string("\x01\x00\x01\x00", 4);
    for (std::uint32_t value : {rate, rate * 2})
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return Chunk("fmt ", body + std::string("\x02\x00\x10\x00", 4));
}

TEST(WaveDuration, DataSizeOverByteRateRoundedUp)
{
    // 4410 bytes at a byte rate of 44100 take 100 ms. 90 bytes at 88200 take about 1.02 ms, which
    // rounds up to 2.
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Format(22050) + Chunk("data", std::string(4410, '\0')))), 100);
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Format(44100) + Chunk("data", std::string(90, '\0')))), 2);
    // Chunks before the data, one of odd length with its pad byte, are stepped over.
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Chunk("LIST", "abc") + Format(1000) + Chunk("fact", "1234") +
                                            Chunk("data", std::string(500, 'x')))),
              250);
    // A data size larger than the file (as written to a pipe) counts what is there.
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Format(1000) + Chunk("data", std::string(200, 'x'), 0x7FFFFFFFu))), 100);
}

TEST(WaveDuration, AnythingElseIsNoWave)
{
    // good is 44 bytes up to its data: a 12-byte RIFF header, a 24-byte fmt chunk and an 8-byte
    // data header. Every shorter prefix must be refused.
    const std::string good = Wave(Format(1000) + Chunk("data", std::string(200, 'x')));
    EXPECT_EQ(WaveDurationMilliseconds(""), -1);
    EXPECT_EQ(WaveDurationMilliseconds("RIFF\x04\x00\x00\x00WAVX"), -1);
    // Data placed before the fmt chunk gives -1, as does a zero rate.
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Chunk("data", std::string(200, 'x')) + Format(1000))), -1);
    EXPECT_EQ(WaveDurationMilliseconds(Wave(Format(0) + Chunk("data", "xx"))), -1);
    // Every cut of a good file before its data chunk's header is complete.
    for (std::size_t length = 0; length < 44; ++length)
        EXPECT_EQ(WaveDurationMilliseconds(std::string_view(good).substr(0, length)), -1) << length;
}

}  // namespace
}  // namespace tamlo
