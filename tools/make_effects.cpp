// Writes the synthesised effect and message sounds as wave files into the folder given.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "effect_synth.h"

int main(int argc, char* argv[])
{
    // Exit code 2 marks wrong usage; 1 marks a failed folder or file.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Voices folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    // The same index picks both the name and the samples, so file i always holds sound i.
    for (std::size_t i = 0; i < tamlo::kSynthesisedSoundNames.size(); ++i) {
        const std::filesystem::path path = folder / tamlo::kSynthesisedSoundNames[i];
        const std::string bytes = tamlo::WaveFileBytes(tamlo::SynthesiseSound(i), tamlo::kSynthSampleRate);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open also makes the flush fail; the run stops at the first such file, leaving
        // earlier ones written.
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
