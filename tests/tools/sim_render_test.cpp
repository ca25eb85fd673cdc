/*
 * Runs the render command in-process and checks the picture it writes. It checks the picture's
 * size, that the same seed and options give the same image twice, and that the image is not a
 * single colour. It also checks that a missing output path, an unknown game or a zero width each
 * end with code 2.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <sstream>

#include "sim_commands.h"
#include "temp_folder.h"

namespace tamlo::sim {
namespace {

// Prepends the command name and returns the exit code, handing back only the error text; standard
// output is dropped.
int Render(std::vector<std::string> args, std::string& err)
{
    std::ostringstream out, errors;
    args.insert(args.begin(), "render");
    const int code = RunCommand(args, out, errors);
    err = errors.str();
    return code;
}

TEST(SimRender, WritesTheComposedTableAsAPicture)
{
    tamlo::testing::TempFolder folder;
    const std::string first = (folder.path() / "first.png").string();
    const std::string again = (folder.path() / "again.png").string();
    std::string err;
    ASSERT_EQ(
        Render({"--game", "0", "--players", "4", "--seed", "7", "--width", "500", "--height", "360", "--out", first},
               err),
        0)
        << err;
    ASSERT_EQ(
        Render({"--game", "0", "--players", "4", "--seed", "7", "--width", "500", "--height", "360", "--out", again},
               err),
        0);
    // Both files are read back through QImage, so the comparison below is of pixels, not of file
    // bytes.
    const QImage shot(QString::fromStdString(first));
    ASSERT_EQ(shot.size(), QSize(500, 360));
    EXPECT_EQ(shot, QImage(QString::fromStdString(again)));  // a seed gives one picture

    // Not one colour: cards lie on the cloth.
    EXPECT_NE(shot.pixel(2, 2), shot.pixel(shot.width() / 2, shot.height() - 60));

    EXPECT_EQ(Render({"--game", "0"}, err), 2);                   // where to?
    EXPECT_EQ(Render({"--game", "50", "--out", first}, err), 2);  // no such game
    EXPECT_EQ(Render({"--game", "0", "--width", "0", "--out", first}, err), 2);
}

}  // namespace
}  // namespace tamlo::sim
