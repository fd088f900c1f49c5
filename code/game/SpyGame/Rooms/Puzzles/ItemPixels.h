#pragma once
// What the rooms that change an item's picture pixel by pixel share: the picture the item
// shows, a scoped image lock with alpha access in picture coordinates, a CPU copy of a
// picture to restore it from, and a picture's alpha channel saved as one run-length block
// of float32 fractions (alpha / 255, rows from the top) and read back into it.
#include "gfx/a_image.h"

#include <cstdint>
#include <vector>

class CSpyItem;
class SaveReader;
class SaveWriter;

// The picture of the item's main image object; null without one.
aImage* GetItemImage(const CSpyItem* item);

// A lock held for the life of the object; a write lock uploads the area it covered when it
// ends. Reads and writes outside the locked area are skipped (a read gives -1).
class ScopedImageLock {
public:
  // area null: the whole picture. An area reaching outside the picture is cut to it first.
  ScopedImageLock(aImage* image, const aRect* area, bool readOnly);
  ~ScopedImageLock() { Release(); }
  ScopedImageLock(const ScopedImageLock&) = delete;
  ScopedImageLock& operator=(const ScopedImageLock&) = delete;

  explicit operator bool() const { return m_Image != nullptr; }
  void Release();
  // The alpha byte of picture pixel (x, y), -1 outside the locked area.
  int AlphaAt(int x, int y) const;
  // The pixel keeps its colour.
  void SetAlphaAt(int x, int y, std::uint8_t alpha);
  std::uint32_t ColorAt(int x, int y) const;
  // The locked pixels of picture row y from the area's left edge (Area().width of them), for
  // loops over many pixels of a row; null outside the locked area.
  std::uint32_t* Row(int y);
  const aRect& Area() const { return m_Info.rect; }

private:
  bool Inside(int x, int y) const;

  aImage* m_Image = nullptr;
  aImage::LockInfo m_Info;
};

// A picture's pixels kept on the CPU.
struct PixelCopy {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // rows from the top

  bool empty() const { return pixels.empty(); }
  // Every pixel of the picture; empty when it cannot be locked for reading.
  static PixelCopy Of(aImage* image);
  // Into the picture over the area both share; false when it cannot be locked.
  bool WriteInto(aImage* image) const;
};

// An alpha fraction as a byte: 255 at 1 or more, 0 at 0 or less (and for no number), else
// value x 255 + 0.5 truncated.
std::uint8_t AlphaByte(double fraction);

// Nothing is written when the picture cannot be locked for reading.
void SaveAlphaBlock(SaveWriter& out, aImage* image);
void SaveAlphaBlock(SaveWriter& out, const PixelCopy& copy);
// Reads one block. A block of exactly the picture's width x height values sets every
// pixel's alpha (colour kept); a block of another size, or a picture that cannot be locked,
// leaves the picture as it was. False, with the reader failed, for a damaged block or one
// holding a value that is not a finite number (the picture is left as it was).
bool LoadAlphaBlock(SaveReader& in, aImage* image);
bool LoadAlphaBlock(SaveReader& in, PixelCopy& copy);
