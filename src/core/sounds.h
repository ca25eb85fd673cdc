#pragma once

#include <string_view>

namespace tamlo {

class CosmeticRandom;
class LiveSettings;

// Effect sounds by number, as the games ask for them. The language files name each one's file
// in entry 950 + effect.
enum Effect : int {
    EffectNone = -1,
    EffectDeal = 0,          // a card dealt, turned or grown; one step of a shuffle
    EffectHumanCard = 1,     // the human's card laid or turned up
    EffectComputerCard = 2,  // a computer's card laid
    EffectRiffle = 3,        // the only effect that plays to its end before play goes on
    EffectTake = 4,          // cards taken up, drawn or put down
    EffectEven = 5,          // a drawn game of the score games
    EffectWin = 6,           // a win; the trump shown; a combination or a pair found
    EffectLoss = 7,
    EffectTie = 8,        // a draw (6 + outcome 2), a blocked game
    EffectStackDone = 9,  // a stack game run to its end
    EffectStake = 10,
    EffectFault = 11,  // a declaration that does not count
    EffectBust = 12,   // lost at one stroke: the bomb card, the other board full
    kEffectCount = 13
};

// Voice phrases by number.
enum Phrase : int {
    PhraseNone = -1,
    PhraseComputerTakes = 0,
    PhraseBeatenComputerAttacked = 1,
    PhraseWin = 2,
    PhraseHumanTakes = 3,
    PhraseBeatenHumanAttacked = 4,
    PhraseLoss = 5,
    PhraseDraw = 6,
    kPhraseCount = 7
};

// Voice types: 2 × setting 31 (adult, child) + setting 32 (male, female).
enum VoiceType : int { VoiceAdultMale, VoiceAdultFemale, VoiceChildMale, VoiceChildFemale, kVoiceTypeCount };

constexpr int kEffectEntryBase = 950;
constexpr int kNetworkSoundEntryBase = 963;  // + setting 33, 1 … 3
constexpr int kFirstPhraseEntry = 966;       // shared with network sound 3
constexpr int kLastPhraseEntry = 1017;

// Setting 30: 0 silent, 1 effects, 2 voice, 3 effects and voice.
constexpr bool ShouldPlayEffect(int effectsSetting)
{
    return effectsSetting == 1 || effectsSetting == 3;
}
constexpr bool ShouldSpeak(int effectsSetting)
{
    return effectsSetting == 2 || effectsSetting == 3;
}

constexpr int VoiceTypeOf(int voiceSetting, int sexSetting)
{
    return 2 * voiceSetting + sexSetting;
}

// The language entry naming an effect's file; −1 for a number that is no effect.
int EffectEntry(int effect);
// Only the riffle holds play up until it has sounded.
constexpr bool EffectPlaysToEnd(int effect)
{
    return effect == EffectRiffle;
}

// The language entry naming a phrase's file for voice type 0 … 3: r2 in 0 … 1 and r3 in 0 … 2
// choose among a phrase's two or three wordings (the other draw is ignored). −1 when an argument
// is out of range.
int PhraseEntry(int phrase, int voiceType, int r2, int r3);

// The language entry of network message sound 1 … 3 (setting 33); −1 for 0 (none) and others.
int NetworkSoundEntry(int sound);

// What one PlayEffect call sounds: language entries, −1 for nothing.
struct SoundChoice {
    int effectEntry = -1;
    bool effectToEnd = false;
    int phraseEntry = -1;
};

// Applies settings 30 … 32 and draws the wording. The wording comes from the cosmetic stream, not
// from a reseeded game stream, so a spoken phrase never changes the next deal.
SoundChoice ChooseSounds(int effect, int phrase, const LiveSettings& settings, CosmeticRandom& cosmetic);

// The playing time of a RIFF/WAVE file from its header: the data chunk's size over the byte rate,
// in milliseconds, rounded up. −1 when the bytes are not a wave file with a "fmt " chunk before
// its "data" chunk. A data chunk that claims more than the file holds counts only what is there.
int WaveDurationMilliseconds(std::string_view bytes);

}  // namespace tamlo
