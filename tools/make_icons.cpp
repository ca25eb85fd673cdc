// Writes the program's icon into an icon theme folder: hicolor/scalable/apps/tamlo.svg and
// hicolor/<n>x<n>/apps/tamlo.png at the sizes desktops ask for, all from the one SVG document.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "program_icon.h"

namespace {

// One PNG is rendered at each of these pixel sizes, in its own hicolor/NxN/apps folder.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// Creates the folder and any missing parents; prints the reason and returns false on failure,
// while an existing folder counts as success.
bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icons folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string svg = tamlo::ProgramIconSvg();

    const std::filesystem::path scalable = theme / "scalable" / "apps";
    // The SVG copy is written before the SVG is parsed, so it lands on disk even when the PNG step
    // then fails.
    if (!MakeFolder(scalable))
        return 1;
    {
        std::ofstream file(scalable / "tamlo.svg", std::ios::binary | std::ios::trunc);
        file << svg;
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", (scalable / "tamlo.svg").c_str());
            return 1;
        }
    }

    // One renderer parses the document once and is reused for every size.
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "the icon's SVG does not parse\n");
        return 1;
    }
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = theme / name / "apps";
        if (!MakeFolder(folder))
            return 1;
        // A premultiplied ARGB image filled with transparent keeps every pixel the SVG leaves
        // unpainted transparent in the PNG.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block so it ends, finishing its drawing, before the
            // image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Each size is drawn straight from the vector document, not scaled from another
            // bitmap.
            renderer.render(&painter);
        }
        const std::filesystem::path file = folder / "tamlo.png";
        // Any failed save stops the run with exit code 1, leaving the sizes already written in
        // place.
        if (!image.save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
