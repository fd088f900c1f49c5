#pragma once
// Shared pieces of the media generators: command-line options and RGBA pictures.
// The generators are host programs of the build; they write the files that the
// demo data set and the test fixtures are made of.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace media {

// "--name value" options and "--flag" switches. Every option may repeat;
// unknown names are an error, so a typo in a build script fails the build.
class Options {
public:
  // valueNames: options that take a value; flagNames: switches without one.
  Options(int argc, char** argv, const std::vector<std::string>& valueNames,
          const std::vector<std::string>& flagNames);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

  bool has(const std::string& name) const;
  // The last value given for the option, or the fallback.
  std::string get(const std::string& name, const std::string& fallback = "") const;
  // All values given for the option, in command-line order.
  std::vector<std::string> all(const std::string& name) const;
  // Numbers; a value that is not a whole number records an error and gives the fallback.
  double number(const std::string& name, double fallback);
  long integer(const std::string& name, long fallback);
  // "WxH": both positive, else an error.
  bool size(const std::string& name, int& width, int& height);
  // Records a problem found while reading the options.
  void fail(const std::string& message);

private:
  std::map<std::string, std::vector<std::string>> m_values;
  std::string m_error;
};

// Straight (not premultiplied) 8-bit RGBA, rows top to bottom, no padding.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Any format SDL_image reads. False with a message in `error` when it cannot.
bool loadPicture(const std::string& path, Picture& out, std::string& error);
bool savePng(const std::string& path, const Picture& picture, std::string& error);

// "RRGGBB" or "AARRGGBB" hexadecimal (ARGB, as colours are written in data files).
bool parseColor(const std::string& text, std::uint32_t& argb);

// Writes "<tool>: <message>" to standard error and gives the exit code for a failure.
int failure(const char* tool, const std::string& message);

// Makes the folder that will hold the file, when it has one.
bool makeParentFolder(const std::string& path, std::string& error);

} // namespace media
