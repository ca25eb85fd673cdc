/*
 * Maps effect, phrase and network-sound numbers to the language entries that name their files, and
 * measures how long a wave file plays. ChooseSounds reads the effects, voice and voice-sex
 * settings, takes the effect's entry and, for a spoken phrase, draws two cosmetic numbers that
 * PhraseEntry uses to pick one wording from the phrase's block. WaveDurationMilliseconds walks the
 * RIFF chunks on its own, sharing only the little-endian reader with the rest.
 */
#include "sounds.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "live_settings.h"
#include "random.h"

namespace tamlo {

namespace {

// Where each phrase's block of entries starts and how many wordings it has; a block holds the
// four voice types of the first wording, then of the second, and so on.
struct PhraseBlock {
    int firstEntry;
    int wordings;
};

// For example, PhraseWin {974, 2} with voice type 3 and r2 = 1 gives 974 + 4 × 1 + 3 = 981.
constexpr std::array<PhraseBlock, kPhraseCount> kPhraseBlocks{{
    {990, 3},   // PhraseComputerTakes
    {966, 1},   // PhraseBeatenComputerAttacked
    {974, 2},   // PhraseWin
    {982, 2},   // PhraseHumanTakes
    {970, 1},   // PhraseBeatenHumanAttacked
    {1002, 3},  // PhraseLoss
    {1014, 1},  // PhraseDraw
}};

// Builds the value from the highest byte down, shifting left each step, so bytes[at] ends up least
// significant; the caller keeps at + width inside bytes, as it is not checked here.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

int EffectEntry(int effect)
{
    return effect >= 0 && effect < kEffectCount ? kEffectEntryBase + effect : -1;
}

int PhraseEntry(int phrase, int voiceType, int r2, int r3)
{
    if (phrase < 0 || phrase >= kPhraseCount || voiceType < 0 || voiceType >= kVoiceTypeCount || r2 < 0 || r2 > 1 ||
        r3 < 0 || r3 > 2)
        return -1;
    const PhraseBlock block = kPhraseBlocks[static_cast<std::size_t>(phrase)];
    // For example, PhraseLoss {1002, 3} with voice type 2 and r3 = 2 gives 1002 + 8 + 2 = 1012.
    const int wording = block.wordings == 3 ? r3 : block.wordings == 2 ? r2 : 0;
    return block.firstEntry + kVoiceTypeCount * wording + voiceType;
}

int NetworkSoundEntry(int sound)
{
    // Sounds 1 … 3 give entries 964 … 966.
    return sound >= 1 && sound <= 3 ? kNetworkSoundEntryBase + sound : -1;
}

SoundChoice ChooseSounds(int effect, int phrase, const LiveSettings& settings, CosmeticRandom& cosmetic)
{
    SoundChoice choice;
    const int effects = settings.Get(SoundEffects);
    if (ShouldPlayEffect(effects)) {
        choice.effectEntry = EffectEntry(effect);
        choice.effectToEnd = choice.effectEntry != -1 && EffectPlaysToEnd(effect);
    }
    if (ShouldSpeak(effects) && phrase != PhraseNone) {
        // Both draws are taken for every spoken phrase, whatever its number of wordings, and r3 is
        // drawn before r2.
        const int r3 = cosmetic.Below(3);
        const int r2 = cosmetic.Below(2);
        choice.phraseEntry = PhraseEntry(phrase, VoiceTypeOf(settings.Get(Voice), settings.Get(VoiceSex)), r2, r3);
    }
    return choice;
}

int WaveDurationMilliseconds(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return -1;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    // Each chunk starts with an 8-byte header: a 4-byte id and a 4-byte little-endian size. The
    // loop ends with −1 once fewer than 8 bytes remain.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return -1;
            byteRate = ReadLittleEndian(bytes, body + 8, 4);
        } else if (id == "data") {
            // A data chunk met before any "fmt " chunk leaves byteRate at 0, which also keeps the
            // division below from dividing by zero.
            if (byteRate == 0)
                return -1;
            const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
            // Rounds up: 1001 bytes at a byte rate of 8000 give (1001000 + 7999) / 8000 = 126 ms.
            return static_cast<int>((present * 1000 + byteRate - 1) / byteRate);
        }
        // Chunks are padded to an even length.
        at = body + static_cast<std::size_t>(size) + (size & 1u);
    }
    return -1;
}

}  // namespace tamlo
