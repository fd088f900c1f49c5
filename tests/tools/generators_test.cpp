// What the generators and data scripts share: pictures in every format the engine
// loads, and refusing bad requests without leaving a file behind.
#include "ToolCommon.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string fixture(const std::string& name) { return std::string(OVK_TOOLS_FIXTURES) + "/" + name; }

// The largest difference in any one of red, green and blue; alpha is left out. The shifts are 16,
// 8 and 0, so 0xC02010 is compared as 192, 32, 16, and a pixel of 190, 35, 16 is at distance 3.
int channelDistance(const unsigned char* rgba, std::uint32_t rgb) {
  int worst = 0;
  for (int c = 0; c < 3; ++c)
    worst = std::max(worst, std::abs(rgba[c] - static_cast<int>((rgb >> (16 - 8 * c)) & 255)));
  return worst;
}

TEST(make_image, GradientLoadsTheSameInEveryFormat) {
  for (const char* extension : {"png", "jpg", "bmp", "tga"}) {
    media::Picture picture;
    std::string error;
    ASSERT_TRUE(media::loadPicture(fixture(std::string("gradient.") + extension), picture, error)) << error;
    EXPECT_EQ(picture.width, 24) << extension;
    EXPECT_EQ(picture.height, 16) << extension;
    // Top row the first colour, bottom row the second: no format flips the rows.
    EXPECT_LE(channelDistance(picture.at(3, 0), 0xC02010), 8) << extension;
    // Row 15 is the last of the 16. The tolerance of 8 leaves room for lossy JPEG, while swapped
    // rows would miss by far more: the blues alone differ by 208.
    EXPECT_LE(channelDistance(picture.at(3, 15), 0x1040E0), 8) << extension;
    EXPECT_EQ(picture.at(20, 8)[3], 255) << extension;
  }
}

TEST(generators, RefuseBadRequestsWithAMessageAndNoFile) {
  const std::string tools = OVK_MEDIA_TOOLS_DIR;
  const std::string font = std::string(OVK_DEJAVU_DIR) + "/DejaVuSans.ttf";
  struct Case {
    std::string tool, args;
  };
  // The arguments go through a shell as they stand, so the single quotes keep a voice containing
  // spaces together as one argument.
  const Case cases[] = {
      {"videogen", "--size 0x10 --frames 2"},
      {"videogen", "--size 16x16 --frames 0"},
      {"videogen", "--size 16x16 --frames 2 --pattern stripes"},
      {"videogen", "--frames 2 --input missing_%03d.png"},
      {"videogen", "--frames 2 --input frame_%s.png"},
      {"soundgen", "--voice 'notes=H4'"},
      {"soundgen", "--voice 'wave=sine'"},
      {"soundgen", "--voice 'notes=A4 dur=-1'"},
      {"soundgen", "--channels 3 --voice 'notes=A4'"},
      {"fontbake", "--font missing.ttf --size 12 --chars 41"},
      {"fontbake", "--font " + font + " --size 12 --chars 5A-41"},
      {"fontbake", "--font " + font + " --size 12 --chars 41 --color red"},
      {"fontbake", "--font " + font + " --size 40 --chars 57 --sheet-width 16"},
      {"jngwrite", "--in missing.png"},
      {"jngwrite", "--in missing.png --quality 0"},
      {"jngwrite", "--in missing.png --bogus 1"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    // The output gets the extension that suits fontbake or soundgen, so that the refusal comes
    // from the arguments under test. All cases share one folder, and a file left by any of them
    // fails the existence check.
    std::string out = dir.str() + "out";
    if (c.tool == "fontbake")
      out += ".ini";
    else if (c.tool == "soundgen")
      out += ".wav";
    std::string command = tools + "/" + c.tool + " --out " + out + " " + c.args + " 2>" + dir.str() + "stderr";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    // The exact code matters: a shell that cannot find the tool returns 127, so a missing program
    // does not pass for a refusal.
    EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    EXPECT_FALSE(std::filesystem::exists(out)) << command;
    // Each run truncates the stderr file, so the message found belongs to this case and must carry
    // the tool's own name.
    EXPECT_NE(test::readFile(dir.str() + "stderr").find(c.tool + ": "), std::string::npos) << command;
  }
  // soundgen takes its format from the extension.
  int status = std::system((tools + "/soundgen --out " + dir.str() + "x.mp3 --voice notes=A4 2>/dev/null").c_str());
  // The voice has no spaces and needs no quotes here. Only the exit code is checked, as the
  // message is thrown away.
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
