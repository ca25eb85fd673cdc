#include "effect_synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace tamlo {

namespace {

constexpr double kRate = kSynthSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t SampleAt(double seconds)
{
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * kRate)));
}

// White noise from xorshift32, so a sound is the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }
    double Between(double low, double high) { return low + (high - low) * (Next() + 1.0) / 2.0; }

private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter. Stable while the frequency stays well under a sixth of the
// sample rate, which every sound here keeps to.
class Filter {
public:
    void Step(double in, double frequency, double damping)
    {
        const double f = 2.0 * std::sin(std::numbers::pi * frequency / kRate);
        high = in - low - damping * band;
        band += f * high;
        low += f * band;
    }
    double low = 0, band = 0, high = 0;
};

// A quick rise, then exponential decay: no click at the start of any layer.
double Envelope(double t, double attack, double decay)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

struct Partial {
    double ratio;
    double amplitude;
};

constexpr std::initializer_list<Partial> kSine{{1.0, 1.0}};
// Tuned-bar and bell spectra, soft square for the low tones, inharmonic metal for coins.
constexpr std::initializer_list<Partial> kGlockenspiel{{1.0, 1.0}, {2.76, 0.25}, {5.40, 0.08}};
constexpr std::initializer_list<Partial> kMarimba{{1.0, 1.0}, {3.93, 0.18}, {9.7, 0.03}};
constexpr std::initializer_list<Partial> kSoftSquare{{1.0, 1.0}, {3.0, 0.28}, {5.0, 0.11}, {7.0, 0.05}};
constexpr std::initializer_list<Partial> kBuzz{{1.0, 1.0}, {3.0, 0.5}, {5.0, 0.3}, {7.0, 0.2}, {9.0, 0.12}};
constexpr std::initializer_list<Partial> kCoin{{1.0, 1.0}, {1.51, 0.7}, {2.27, 0.45}, {2.88, 0.3}};

class Sound {
public:
    explicit Sound(double seconds) : mix_(SampleAt(seconds), 0.0) {}

    void Tone(double at, double length, double frequency, double amplitude, double attack, double decay,
              std::initializer_list<Partial> partials)
    {
        ForEachSample(at, length, [&](double t) {
            double value = 0;
            for (const Partial& p : partials) {
                // Upper partials die away faster, as on a struck bar.
                const double partialDecay = decay / std::sqrt(p.ratio);
                value += p.amplitude * std::sin(kTwoPi * frequency * p.ratio * t) * Envelope(t, attack, partialDecay);
            }
            return amplitude * value;
        });
    }

    // Frequency moves exponentially from `from` to `to` over the length.
    void Glide(double at, double length, double from, double to, double amplitude, double attack, double decay,
               std::initializer_list<Partial> partials)
    {
        double phase = 0;
        ForEachSample(at, length, [&](double t) {
            const double frequency = from * std::pow(to / from, t / length);
            phase += frequency / kRate;
            double value = 0;
            for (const Partial& p : partials) value += p.amplitude * std::sin(kTwoPi * p.ratio * phase);
            return amplitude * value * Envelope(t, attack, decay);
        });
    }

    // Band-passed noise whose centre moves from `from` to `to`: paper on paper and on cloth.
    void Rustle(Noise& noise, double at, double length, double from, double to, double damping, double amplitude,
                double attack, double decay)
    {
        Filter filter;
        ForEachSample(at, length, [&](double t) {
            filter.Step(noise.Next(), from + (to - from) * t / length, damping);
            return amplitude * filter.band * Envelope(t, attack, decay);
        });
    }

    // A card's edge meeting the table: a crisp noise tick over a short low knock.
    void Tap(Noise& noise, double at, double brightness, double knock, double amplitude)
    {
        Rustle(noise, at, 0.04, brightness, brightness * 0.8, 0.7, amplitude, 0.0008, 0.007);
        Tone(at, 0.08, knock, amplitude * 0.55, 0.002, 0.022, kSine);
    }

    // Scaled to the given peak (of full scale), with a short fade at the end.
    std::vector<std::int16_t> Render(double peak) const
    {
        double loudest = 0;
        for (double v : mix_) loudest = std::max(loudest, std::abs(v));
        const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
        const std::size_t fade = std::min(mix_.size(), SampleAt(0.005));
        std::vector<std::int16_t> out(mix_.size());
        for (std::size_t i = 0; i < mix_.size(); ++i) {
            double v = mix_[i] * scale;
            const std::size_t left = mix_.size() - i;
            if (left <= fade)
                v *= static_cast<double>(left - 1) / static_cast<double>(fade);
            out[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
        }
        return out;
    }

private:
    // Every layer ends with a 10 ms taper, so cutting it short never clicks.
    template <typename Source>
    void ForEachSample(double at, double length, Source source)
    {
        const std::size_t first = SampleAt(at);
        const std::size_t end = std::min(mix_.size(), SampleAt(at + length));
        const double taper = static_cast<double>(SampleAt(0.01));
        for (std::size_t i = first; i < end; ++i)
            mix_[i] +=
                source(static_cast<double>(i - first) / kRate) * std::min(1.0, static_cast<double>(end - i) / taper);
    }

    std::vector<double> mix_;
};

// A card slid off the deck and landing.
std::vector<std::int16_t> Deal()
{
    Noise noise(0xDEA1u);
    Sound s(0.14);
    s.Rustle(noise, 0.0, 0.08, 1800, 4200, 0.6, 1.0, 0.015, 0.03);
    s.Tap(noise, 0.075, 3000, 170, 0.9);
    return s.Render(0.5);
}

// The human's card: a firm, bright snap. The computer's is duller and lower, so the two can be
// told apart without looking.
std::vector<std::int16_t> CardLaid(bool human)
{
    Noise noise(human ? 0xCA7Du : 0xC0DEu);
    Sound s(0.14);
    s.Rustle(noise, 0.0, 0.05, human ? 2200 : 1500, human ? 4500 : 3000, 0.6, 0.7, 0.01, 0.02);
    s.Tap(noise, 0.045, human ? 3400 : 2000, human ? 150 : 115, 1.0);
    return s.Render(human ? 0.6 : 0.5);
}

// The two halves of a deck riffled together, then squared with a slide and a knock.
std::vector<std::int16_t> Riffle()
{
    Noise noise(0x41FFu);
    Sound s(1.05);
    double at = 0.0;
    for (int i = 0; i < 36; ++i) {
        const double x = static_cast<double>(i) / 35.0;
        // Slow at the start and the end, quickest in the middle.
        const double gap = 0.012 + 0.014 * (2.0 * std::abs(x - 0.5));
        s.Rustle(noise, at, 0.03, noise.Between(2400, 3600), noise.Between(2000, 3000), 0.5, noise.Between(0.6, 1.0),
                 0.0008, 0.006);
        at += gap + noise.Between(0.0, 0.004);
    }
    s.Rustle(noise, at + 0.08, 0.16, 1200, 2600, 0.7, 0.7, 0.04, 0.05);
    s.Tap(noise, at + 0.24, 2200, 120, 1.0);
    return s.Render(0.5);
}

// Cards gathered up from the table.
std::vector<std::int16_t> Take()
{
    Noise noise(0x7A4Eu);
    Sound s(0.3);
    s.Rustle(noise, 0.0, 0.22, 900, 1700, 0.8, 1.0, 0.06, 0.07);
    s.Tap(noise, 0.16, 2000, 140, 0.5);
    s.Tap(noise, 0.21, 1800, 125, 0.6);
    return s.Render(0.45);
}

// Two equal notes: neither side came out ahead.
std::vector<std::int16_t> Even()
{
    Sound s(0.65);
    s.Tone(0.0, 0.4, 392.0, 1.0, 0.004, 0.18, kMarimba);
    s.Tone(0.2, 0.45, 392.0, 1.0, 0.004, 0.2, kMarimba);
    return s.Render(0.45);
}

// A rising major arpeggio on a glockenspiel.
std::vector<std::int16_t> Win()
{
    Sound s(0.9);
    constexpr std::array<double, 4> kNotes{1046.5, 1318.5, 1568.0, 2093.0};
    for (std::size_t i = 0; i < kNotes.size(); ++i)
        s.Tone(0.08 * static_cast<double>(i), 0.9, kNotes[i], i + 1 == kNotes.size() ? 1.0 : 0.8, 0.003, 0.22,
               kGlockenspiel);
    return s.Render(0.45);
}

// Three falling notes of a minor triad, soft and low.
std::vector<std::int16_t> Loss()
{
    Sound s(1.0);
    s.Tone(0.0, 0.3, 220.0, 1.0, 0.01, 0.2, kSoftSquare);
    s.Tone(0.25, 0.3, 174.6, 1.0, 0.01, 0.2, kSoftSquare);
    s.Tone(0.5, 0.5, 146.8, 1.0, 0.01, 0.28, kSoftSquare);
    return s.Render(0.45);
}

// An open fifth, neither bright nor sad.
std::vector<std::int16_t> Tie()
{
    Sound s(0.7);
    s.Tone(0.0, 0.7, 329.6, 1.0, 0.015, 0.22, kMarimba);
    s.Tone(0.0, 0.7, 493.9, 0.8, 0.015, 0.22, kMarimba);
    return s.Render(0.45);
}

// The last cards of a stack turned over quickly, then a single bell.
std::vector<std::int16_t> StackDone()
{
    Noise noise(0x57ACu);
    Sound s(0.75);
    double at = 0.0;
    for (int i = 0; i < 12; ++i) {
        s.Rustle(noise, at, 0.03, noise.Between(2200, 3200), noise.Between(1800, 2600), 0.5, 0.8, 0.0008, 0.006);
        at += 0.018 + noise.Between(0.0, 0.004);
    }
    s.Tap(noise, at + 0.03, 2400, 130, 1.0);
    s.Tone(at + 0.06, 0.45, 1318.5, 0.6, 0.003, 0.16, kGlockenspiel);
    return s.Render(0.5);
}

// A few coins dropped onto a pile.
std::vector<std::int16_t> Coins()
{
    Noise noise(0xC014u);
    Sound s(0.4);
    constexpr std::array<double, 4> kDrops{0.0, 0.07, 0.125, 0.19};
    for (double drop : kDrops) {
        const double at = drop + noise.Between(0.0, 0.01);
        s.Rustle(noise, at, 0.01, 5000, 5000, 0.9, 0.4, 0.0005, 0.002);
        s.Tone(at, 0.2, noise.Between(2600, 3600), noise.Between(0.7, 1.0), 0.0008, noise.Between(0.05, 0.09), kCoin);
    }
    return s.Render(0.4);
}

// Two short low buzzes.
std::vector<std::int16_t> Fault()
{
    Sound s(0.32);
    s.Tone(0.0, 0.12, 155.0, 1.0, 0.005, 0.06, kBuzz);
    s.Tone(0.17, 0.14, 155.0, 1.0, 0.005, 0.07, kBuzz);
    return s.Render(0.45);
}

// A dull blow and a long fall.
std::vector<std::int16_t> Bust()
{
    Noise noise(0xB057u);
    Sound s(0.85);
    s.Rustle(noise, 0.0, 0.4, 300, 120, 1.0, 1.0, 0.004, 0.09);
    s.Glide(0.02, 0.8, 420.0, 70.0, 0.6, 0.02, 0.3, kSoftSquare);
    return s.Render(0.5);
}

// Network message sounds: a two-note door chime and a soft double pop.
std::vector<std::int16_t> MessageChime()
{
    Sound s(0.75);
    s.Tone(0.0, 0.4, 1318.5, 1.0, 0.003, 0.2, kGlockenspiel);
    s.Tone(0.2, 0.55, 1046.5, 1.0, 0.003, 0.25, kGlockenspiel);
    return s.Render(0.4);
}

std::vector<std::int16_t> MessagePop()
{
    Sound s(0.22);
    s.Glide(0.0, 0.07, 380.0, 900.0, 1.0, 0.003, 0.03, kSine);
    s.Glide(0.09, 0.09, 480.0, 1150.0, 1.0, 0.003, 0.035, kSine);
    return s.Render(0.45);
}

void Append(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::vector<std::int16_t> SynthesiseSound(std::size_t index)
{
    switch (index) {
        case 0: return Deal();
        case 1: return CardLaid(true);
        case 2: return CardLaid(false);
        case 3: return Riffle();
        case 4: return Take();
        case 5: return Even();
        case 6: return Win();
        case 7: return Loss();
        case 8: return Tie();
        case 9: return StackDone();
        case 10: return Coins();
        case 11: return Fault();
        case 12: return Bust();
        case 13: return MessageChime();
        case 14: return MessagePop();
        default: return {};
    }
}

std::string WaveFileBytes(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    Append(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Append(out, 16, 4);  // PCM format chunk
    Append(out, 1, 2);   // PCM
    Append(out, 1, 2);   // mono
    Append(out, static_cast<std::uint32_t>(sampleRate), 4);
    Append(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    Append(out, 2, 2);   // bytes per frame
    Append(out, 16, 2);  // bits per sample
    out += "data";
    Append(out, dataBytes, 4);
    for (std::int16_t sample : samples) Append(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace tamlo
