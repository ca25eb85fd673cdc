// The shipped language files against the Voices/ folder that the build produced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "effect_synth.h"
#include "language.h"
#include "sounds.h"

namespace tamlo {
namespace {

namespace fs = std::filesystem;

// The scan in NameFilesTheBuildProduced starts at the first effect entry and runs through every
// later entry up to its chosen last one, skipping empty texts.
constexpr int kFirstSoundEntry = kEffectEntryBase;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string rather
// than an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedSoundEntries : public ::testing::TestWithParam<int> {
protected:
    // Each test loads a fresh table for the language it was instantiated with, from
    // TAMLO_TEST_RESOURCES.
    void SetUp() override { LoadLanguage(fs::path(TAMLO_TEST_RESOURCES), GetParam(), table_); }
    LanguageTable table_;
};

TEST_P(ShippedSoundEntries, NameTheSynthesisedEffectsInEffectOrder)
{
    // Effect entry n must name the file at index n of kSynthesisedSoundNames, the same file the
    // generator writes.
    for (int effect = 0; effect < kEffectCount; ++effect)
        EXPECT_EQ(table_.Text(EffectEntry(effect)), kSynthesisedSoundNames[static_cast<std::size_t>(effect)]);
    // Network sounds 1 and 2 use the two names that follow the effects in that array.
    EXPECT_EQ(table_.Text(NetworkSoundEntry(1)), kSynthesisedSoundNames[kEffectCount]);
    EXPECT_EQ(table_.Text(NetworkSoundEntry(2)), kSynthesisedSoundNames[kEffectCount + 1]);
    // Entry 0 of the network sounds must stay empty, so no file is looked up for it.
    EXPECT_EQ(table_.Text(kNetworkSoundEntryBase), "");  // sound 0 is none
}

TEST_P(ShippedSoundEntries, GiveEveryPhraseItsOwnPlainFileName)
{
    // Maps each name to the first entry that used it, so a duplicate reports both entries.
    std::map<std::string, int> seen;
    for (int entry = kFirstPhraseEntry; entry <= kLastPhraseEntry; ++entry) {
        const std::string& name = table_.Text(entry);
        EXPECT_FALSE(name.empty()) << entry;
        // A name that SafeSoundName would change fails here.
        EXPECT_EQ(SafeSoundName(name), name) << entry;
        const auto [where, fresh] = seen.emplace(name, entry);
        EXPECT_TRUE(fresh) << name << " in " << entry << " and " << where->second;
    }
}

TEST_P(ShippedSoundEntries, NameFilesTheBuildProduced)
{
    // Without spoken voices only the entries before the phrases are checked; phrase files exist
    // only when the voices were generated.
    const int last = TAMLO_TEST_VOICES_SPOKEN ? kLastPhraseEntry : kFirstPhraseEntry - 1;
    for (int entry = kFirstSoundEntry; entry <= last; ++entry) {
        const std::string& name = table_.Text(entry);
        if (name.empty())
            continue;
        const int milliseconds = WaveDurationMilliseconds(ReadFile(fs::path(TAMLO_TEST_VOICES_DIR) / name));
        // Phrases must last at least 200 ms and other sounds at least 100 ms; every sound must
        // last at most 3000 ms.
        EXPECT_GE(milliseconds, entry >= kFirstPhraseEntry ? 200 : 100) << entry << " " << name;
        EXPECT_LE(milliseconds, 3000) << entry << " " << name;
    }
}

// Every test above runs once for each of these three languages.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedSoundEntries,
                         ::testing::Values(LanguageRussian, LanguageEnglish, LanguageGerman));

}  // namespace
}  // namespace tamlo
