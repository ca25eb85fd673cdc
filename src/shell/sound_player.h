#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QEventLoop;
class QSoundEffect;

namespace tamlo {

class CosmeticRandom;
class LanguageTable;
class LiveSettings;

// Plays the wave files of the Voices/ folder. A missing file, a name that is not a plain file
// name and a machine without a sound device all play nothing, silently.
class SoundPlayer {
public:
    enum class Wait { Background, ToTheEnd };
    enum class Outcome { Played, NoFile, NoDevice };

    explicit SoundPlayer(QString voicesFolder);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays Voices/<name>. ToTheEnd blocks, with painting, timers and sockets going on and user
    // input held back, until the sound has ended, but never longer than the file's own length
    // and a little for loading. NoFile for a name that is not a plain file name or names no
    // wave file; both that and NoDevice return at once.
    Outcome Play(std::string_view name, Wait wait);
    // Ends a wait for the end of a sound at once, and the sound with it (the window closes).
    void Interrupt();

    // The table view's PlayEffect: effect sound and voice phrase (−1 none) as settings 30 … 32
    // allow, their file names from the language table; the wording of a phrase comes from the
    // cosmetic stream.
    void PlayEffect(int effect, int phrase, const LiveSettings& settings, const LanguageTable& language,
                    CosmeticRandom& cosmetic);

    // Network message sound 1 … 3 (setting 33; 0 none), in the background.
    void PlayNetworkSound(int sound, const LanguageTable& language);

    static bool HasAudioOutput();

private:
    // Quick repeats of one sound (cards dealt in a row) overlap instead of cutting each other off.
    static constexpr int kChannelsPerSound = 3;
    struct LoadedSound {
        QString path;
        int milliseconds = 0;
        std::array<std::unique_ptr<QSoundEffect>, kChannelsPerSound> channels;
    };

    LoadedSound* Load(const std::string& name);
    QSoundEffect* FreeChannel(LoadedSound& sound);

    QString folder_;
    QEventLoop* waiting_ = nullptr;
    std::unordered_map<std::string, LoadedSound> loaded_;
};

}  // namespace tamlo
