/*
 * Checks that the sound player refuses names it cannot or may not play, returns at once when the
 * machine has no sound device, and with a device waits no longer than the sound lasts. Each test
 * writes its own wave files, so it knows the exact length of what it plays. Every call is timed
 * with a wall clock against a fixed bound.
 */
#include "sound_player.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "language.h"
#include "live_settings.h"
#include "random.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono wave file of the given length at 8000 Hz.
void WriteSilence(const fs::path& path, int milliseconds)
{
    // At 8000 samples a second of two bytes each, the samples take 16 bytes per millisecond, so
    // 2000 ms gives 32000 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(milliseconds) * 16;
    // Gives the low n bytes of v, least significant first, as the wave header's size and format
    // fields need.
    auto le = [](std::uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    };
    // Needed for names such as Voices/sub/inner.wav, whose folders do not exist yet.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any player opens the file; the first size field counts the 36 header bytes that follow it
    // plus the samples.
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le(36 + data, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2) << le(8000, 4) << le(16000, 4)
        << le(2, 2) << le(16, 2) << "data" << le(data, 4) << std::string(data, '\0');
}

QString Folder(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Wall-clock time of one call, in milliseconds.
qint64 MillisecondsFor(auto&& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

TEST(SoundPlayer, PlaysNothingForAMissingFileAFileThatIsNoWaveOrANameThatLeavesTheFolder)
{
    testing::TempFolder folder;
    WriteSilence(folder.path() / "outside.wav", 2000);
    WriteSilence(folder.path() / "Voices" / "sub" / "inner.wav", 2000);
    // A file with a wave name but text content.
    std::ofstream(folder.path() / "Voices" / "text.wav") << "not a wave file";
    SoundPlayer player(Folder(folder.path() / "Voices"));
    // A name with a folder separator is refused even when the file exists inside the folder, and
    // so is one that climbs out of it; the empty name is refused too.
    for (const char* name : {"missing.wav", "", "text.wav", "../outside.wav", "sub/inner.wav", "sub\\inner.wav"}) {
        for (SoundPlayer::Wait wait : {SoundPlayer::Wait::Background, SoundPlayer::Wait::ToTheEnd}) {
            // Starting from Played means the check below passes only if Play really returned
            // NoFile.
            auto outcome = SoundPlayer::Outcome::Played;
            EXPECT_LT(MillisecondsFor([&] { outcome = player.Play(name, wait); }), 200) << name;
            EXPECT_EQ(outcome, SoundPlayer::Outcome::NoFile) << name;
        }
    }
}

TEST(SoundPlayer, WithoutASoundDeviceEvenASoundPlayedToTheEndReturnsAtOnce)
{
    if (SoundPlayer::HasAudioOutput())
        GTEST_SKIP() << "this machine has a sound device";
    testing::TempFolder folder;
    WriteSilence(folder.path() / "long.wav", 3000);
    SoundPlayer player(Folder(folder.path()));
    auto outcome = SoundPlayer::Outcome::Played;
    EXPECT_LT(MillisecondsFor([&] { outcome = player.Play("long.wav", SoundPlayer::Wait::ToTheEnd); }), 200);
    EXPECT_EQ(outcome, SoundPlayer::Outcome::NoDevice);

    LanguageTable language;
    // Both entries name the 3000 ms file, so the effect call returning within 200 ms shows that it
    // does not wait out the sound either.
    language.Set(953, "long.wav");
    language.Set(966, "long.wav");
    LiveSettings settings;
    settings.Set(SoundEffects, 3);
    CosmeticRandom cosmetic;
    EXPECT_LT(MillisecondsFor([&] { player.PlayEffect(3, 1, settings, language, cosmetic); }), 200);
}

// With a device the wait ends with the sound, or at the latest a little after the file's length.
TEST(SoundPlayer, AWaitForTheEndIsBoundedByTheSoundsLength)
{
    if (!SoundPlayer::HasAudioOutput())
        GTEST_SKIP() << "no sound device";
    testing::TempFolder folder;
    WriteSilence(folder.path() / "short.wav", 300);
    SoundPlayer player(Folder(folder.path()));
    auto outcome = SoundPlayer::Outcome::NoFile;
    // The bound is the sound's 300 ms plus 400 ms of slack.
    EXPECT_LT(MillisecondsFor([&] { outcome = player.Play("short.wav", SoundPlayer::Wait::ToTheEnd); }), 300 + 400);
    EXPECT_EQ(outcome, SoundPlayer::Outcome::Played);
}

}  // namespace
}  // namespace tamlo
