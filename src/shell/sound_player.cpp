/*
 * Plays wave files from one folder through QSoundEffect and keeps each file's data in memory after
 * its first use. Play cleans the name and Load reads the file once to learn its length.
 * FreeChannel then picks one of three effects for that sound. The sound either starts in the
 * background or is waited for in a nested event loop bounded by its length. Interrupt stops every
 * channel and ends that loop. PlayEffect and PlayNetworkSound look up file names in the language
 * table and call Play.
 */
#include "sound_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "language.h"
#include "sounds.h"

namespace tamlo {

namespace {
// Time for QSoundEffect to decode a file and for the device to start it. QSoundEffect reports
// the end of a sound late (on PulseAudio well over a second) or, without a device, never; the
// file's own length is what ends a wait.
constexpr int kLoadAllowanceMs = 250;
}  // namespace

SoundPlayer::SoundPlayer(QString voicesFolder) : folder_(std::move(voicesFolder)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::HasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

SoundPlayer::LoadedSound* SoundPlayer::Load(const std::string& name)
{
    // A cached sound is returned without touching the disk, so a file replaced later keeps its
    // first path and length.
    if (const auto found = loaded_.find(name); found != loaded_.end())
        return &found->second;
    const QString path = folder_ + QStringLiteral("/") + QString::fromStdString(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    const int milliseconds =
        WaveDurationMilliseconds(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A file that WaveDurationMilliseconds rejects (a negative result) is not cached. Play then
    // reports NoFile, and the file is read again on each later request.
    if (milliseconds < 0)
        return nullptr;
    LoadedSound& sound = loaded_[name];
    sound.path = path;
    sound.milliseconds = milliseconds;
    return &sound;
}

QSoundEffect* SoundPlayer::FreeChannel(LoadedSound& sound)
{
    // The first slot that is empty (its effect is created here) or not playing is used.
    for (auto& channel : sound.channels) {
        if (!channel) {
            channel = std::make_unique<QSoundEffect>();
            channel->setSource(QUrl::fromLocalFile(sound.path));
            return channel.get();
        }
        if (!channel->isPlaying())
            return channel.get();
    }
    // When all three are playing, the first is cut off and reused.
    sound.channels[0]->stop();
    return sound.channels[0].get();
}

SoundPlayer::Outcome SoundPlayer::Play(std::string_view name, Wait wait)
{
    const std::string safe = SafeSoundName(name);
    LoadedSound* sound = safe.empty() ? nullptr : Load(safe);
    if (sound == nullptr)
        return Outcome::NoFile;
    if (!HasAudioOutput())
        return Outcome::NoDevice;
    QSoundEffect* channel = FreeChannel(*sound);
    // A channel whose source failed to load reports Error and is treated as a missing file.
    if (channel->status() == QSoundEffect::Error)
        return Outcome::NoFile;
    if (wait == Wait::Background) {
        channel->play();
        return Outcome::Played;
    }

    // The wait ends at the first of three events: playback stopping, a load error, or the timer.
    // For an 800 ms file the timer fires after 1050 ms.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(channel, &QSoundEffect::playingChanged, &loop, [&loop, channel] {
        if (!channel->isPlaying())
            loop.quit();
    });
    QObject::connect(channel, &QSoundEffect::statusChanged, &loop, [&loop, channel] {
        if (channel->status() == QSoundEffect::Error)
            loop.quit();
    });
    limit.start(sound->milliseconds + kLoadAllowanceMs);
    channel->play();
    // The previous loop is saved and restored, so a wait started inside another wait quits only
    // its own loop, and Interrupt always reaches the innermost one.
    QEventLoop* outer = std::exchange(waiting_, &loop);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = outer;
    return Outcome::Played;
}

void SoundPlayer::Interrupt()
{
    // Stops every playing channel of every cached sound, then quits the current wait, whose Play
    // still returns Played.
    for (auto& [name, sound] : loaded_)
        for (auto& channel : sound.channels)
            if (channel && channel->isPlaying())
                channel->stop();
    if (waiting_)
        waiting_->quit();
}

void SoundPlayer::PlayEffect(int effect, int phrase, const LiveSettings& settings, const LanguageTable& language,
                             CosmeticRandom& cosmetic)
{
    const SoundChoice choice = ChooseSounds(effect, phrase, settings, cosmetic);
    if (choice.effectEntry != -1)
        Play(language.Text(choice.effectEntry), choice.effectToEnd ? Wait::ToTheEnd : Wait::Background);
    if (choice.phraseEntry != -1)
        Play(language.Text(choice.phraseEntry), Wait::ToTheEnd);
}

void SoundPlayer::PlayNetworkSound(int sound, const LanguageTable& language)
{
    const int entry = NetworkSoundEntry(sound);
    // A sound number without an entry (-1) plays nothing.
    if (entry != -1)
        Play(language.Text(entry), Wait::Background);
}

}  // namespace tamlo
