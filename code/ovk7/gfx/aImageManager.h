#pragma once
// The images of the image lists ("_images.list"), found by name, or name + ":" + group,
// without regard to case. A line names the file with its extension, then the format
// codes for 16-bit and for 32-bit colour, separated by blanks:
//   menu_back.jpg 0565 8888
#include "gfx/a_image.h"
#include "kernel/aBaseManager.h"
#include "util/a_string.h"

#include <map>
#include <string>
#include <vector>

class aImageManager : public aBaseManager {
public:
  aImageManager() = default;
  ~aImageManager() override = default;

  // The image of that name (and group); logs "aImageManager. Cannot find image" and gives
  // null when there is none.
  aImage* GetImage(const std::string& name, const std::string& group);
  bool HasImage(const std::string& name, const std::string& group) const;

  // The line up to the first blank after its last "."; "" (logged) when there is none.
  std::string GetFileName(const std::string& line) override;
  void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
  bool UnloadFile(const std::string& line, const std::string& group) override;

  // The fields of a list line; false when the line lacks one of them.
  struct Line {
    std::string name;     // the text before the last "."
    std::string fileName; // with its extension
    std::string code16, code32;
  };
  static bool ParseLine(const std::string& line, Line& out);
  // The key of a resource found by name, or name + ":" + group; the shell's animation and
  // particle managers key theirs the same way.
  static std::string MakeKey(const std::string& name, const std::string& group);
  // aImage::prefetch for the file of every line of the lists, as a load of the lists names it.
  // Quiet: a missing list or a bad line is passed by, for the load itself to report.
  static void PrefetchLists(const std::vector<std::string>& listFiles);

private:
  std::map<std::string, aImage, aLessNoCase> m_Images;
};
