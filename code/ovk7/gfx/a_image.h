#pragma once
// Pictures: aImage is a small handle sharing one reference-counted image record
// (aImageData). A record holds a texture made from an image file (through the file
// server, so archives work; JNG through libmng, the other formats through the platform's
// image decoder) or a blank 32-bit texture its owner fills. Each record keeps one pixel
// format for 16-bit and one for 32-bit colour; the pixels are converted into the format
// of the current depth on the CPU, and a CPU copy of every texture serves lock/unlock and
// getPixel. Drawing goes through the graphics server's sprite batch. Main thread only.
//
// While decoding is put off (aDeferredDecoding), a picture whose header states a size it can
// have is read and sized at once, but its texture is made only when it is first drawn, locked
// or read, when its texture is asked for, or when aDeferredDecoding::decodeNext reaches it.
// Meanwhile its pixels are decoded ahead by the decoding pool's workers (a JNG waits for the
// main thread); what the decoding reports is logged when the picture is needed, as if it had
// been decoded then.
#include "gfx/aGraphServer.h"
#include "kernel/aFile.h"
#include "kernel/a_types.h"
#include "platform/UninitialisedAllocator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

struct aVector2 {
  float x = 0.f;
  float y = 0.f;
};

// Pixel formats, numbered as the image lists' format codes name them. 0 takes the file's
// own format.
enum aImageFormat : std::int32_t {
  A_FMT_UNKNOWN = 0,
  A_FMT_R8G8B8 = 20,
  A_FMT_A8R8G8B8 = 21,
  A_FMT_X8R8G8B8 = 22,
  A_FMT_R5G6B5 = 23,
  A_FMT_A1R5G5B5 = 25,
  A_FMT_A4R4G4B4 = 26,
  A_FMT_DXT1 = 0x31545844, // four-character codes "DXT1" .. "DXT5"
  A_FMT_DXT2 = 0x32545844,
  A_FMT_DXT3 = 0x33545844,
  A_FMT_DXT4 = 0x34545844,
  A_FMT_DXT5 = 0x35545844,
};

// The format of an image-list code ("1555", "4444", "0565", "8888", "0888", "DXT1" ..
// "DXT5"); false for any other text.
bool a_imageFormatFromCode(const std::string& code, std::int32_t& format);
// A 32-bit ARGB pixel stored in a 16-bit format (R5G6B5, A1R5G5B5, A4R4G4B4) by
// truncating each channel; 0 for other formats.
std::uint16_t a_packPixel16(std::int32_t format, std::uint32_t argb);
// A stored pixel read back as ARGB: A8R8G8B8 as it is, the 16-bit formats with each
// channel shifted up (and 255 or 0 for the one-bit alpha); 0 for any other format.
std::uint32_t a_pixelToArgb(std::int32_t format, std::uint32_t value);

// The texture of a record and the sizes of the picture in it.
struct aTextureRecord {
  std::unique_ptr<platform::Texture> texture; // null when not made or released
  std::uint16_t imageWidth = 0, imageHeight = 0;
  std::uint16_t textureWidth = 0, textureHeight = 0;
  std::int32_t format = A_FMT_UNKNOWN; // the format the pixels were stored in
  // The stored pixels of a 16-bit format (the device copy holds them expanded to 32 bits).
  std::vector<std::uint16_t, platform::UninitialisedAllocator<std::uint16_t>> packed;
  bool locked = false;
  bool lockReadOnly = false;
  aRect lockRect;

  aTextureRecord();
  ~aTextureRecord();
  void release();
};

// The shared record behind aImage handles.
class aImageData final : public aTextureOwner {
public:
  aImageData();
  ~aImageData() override;
  aImageData(const aImageData&) = delete;
  aImageData& operator=(const aImageData&) = delete;

  // Makes the texture from the file name and formats, or the blank texture. A blank
  // texture is made once and never again.
  void load() override;
  // With destroyAll false a record without file name keeps its texture; the others drop
  // it (and keep their sizes).
  void releaseTextures(bool destroyAll) override;

  // The format for the graphics server's colour depth (32-bit without a server).
  std::int32_t currentFormat() const;
  const std::string& getFileName() const { return m_fileName; }
  const aTextureRecord& getMain() const { return m_main; }
  std::uint32_t getRefCount() const { return m_refCount; }
  bool isListed() const { return m_listed; }
  // Read and sized, its decoding put off.
  bool isDeferred() const { return m_deferred; }

private:
  friend class aImage;

  // Enters the record in the process-wide list the graphics server walks.
  void enterList();
  bool createBlank(platform::RenderDevice& device);
  bool createFromFile(platform::RenderDevice& device);
  class AheadDecode;
  // The decodings aImage::prefetch started, by file name, until a record takes one.
  struct Prefetched;
  static Prefetched& prefetched();

  // With ahead, the pixels come from the pool's decoding of these bytes instead of being
  // decoded here.
  bool createFromBytes(platform::RenderDevice& device, const char* data, std::size_t size,
                       AheadDecode* ahead = nullptr);
  // Keeps the file for later (handing it to the decoding pool, unless it is a JNG) and takes
  // the size its header states; false when the header does not allow that (the picture is
  // then decoded at once, and refused there).
  bool deferFile(platform::RenderDevice& device, aFile& file);
  // Decodes the kept file, when there is one and a graphics server to make the texture.
  void decodeDeferred();
  void forgetDeferred();
  bool createFromMNG(platform::RenderDevice& device, const char* data, std::size_t size);
  // Another record's copy of the same picture, when one is held: no decoding.
  bool copyHeldPicture(platform::RenderDevice& device);
  void forgetHeldPicture();
  bool store(platform::RenderDevice& device, int width, int height, platform::PixelBuffer&& argb, bool hasAlpha);

  aTextureRecord m_main;
  std::int32_t m_format16 = A_FMT_UNKNOWN;
  std::int32_t m_format32 = A_FMT_UNKNOWN;
  std::uint32_t m_refCount = 1;
  std::string m_fileName;
  std::int32_t m_blankWidth = 0;
  std::int32_t m_blankHeight = 0;
  bool m_blankCreated = false;
  bool m_listed = false;            // in a_textureOwners()
  std::uint64_t m_sourceDigest = 0; // of the file the texture was made from
  // The bytes of a picture whose decoding was put off: a JNG's here, any other's in the job
  // that decodes it ahead. A picture that took a decoding made before it was loaded (see
  // aImage::prefetch) keeps its own bytes here too, to be compared with those decoded.
  aFile m_deferredFile;
  std::shared_ptr<AheadDecode> m_aheadDecode;
  bool m_deferred = false;
};

class aImage {
public:
  // The locked pixels: 32-bit ARGB, the pointer at the top-left of the locked area.
  struct LockInfo {
    std::uint32_t* pixels = nullptr;
    std::int32_t pitch = 0; // in pixels
    aRect rect;
    // The pixel at column x, row y of the locked area; outside it a hard assertion.
    std::uint32_t GetColorAt(int x, int y) const;
    void SetColorAt(int x, int y, std::uint32_t argb);
  };

  aImage();
  aImage(const std::string& fileName, std::int32_t format16, std::int32_t format32);
  // A blank 32-bit image its owner fills.
  aImage(int width, int height);
  aImage(const aImage& other);
  aImage& operator=(const aImage& other);
  ~aImage();

  void release();
  // When the record has a texture: leaves it for a fresh empty record of its own.
  void reset();
  void load(const std::string& fileName, std::int32_t format16, std::int32_t format32);
  void createBlank(int width, int height);

  // Draws the source part at the position: scaled (null: 1, 1), rotated by the angle
  // (radians; positive turns counter-clockwise on screen, so text at a positive angle runs
  // upwards) about the centre (in unscaled part pixels; null: the part's middle), its
  // scaled top-left corner at the position. The colour is multiplied by the graphics
  // server's global colour. The part flag changes nothing.
  void draw(const aVector2& position, const aRect& source, std::uint32_t argb, const aVector2* scale, float angle,
            const aVector2* centre, bool part) const;
  void drawAt(std::int16_t x, std::int16_t y, std::uint32_t argb = 0xFFFFFFFF, const aVector2* scale = nullptr,
              float angle = 0.f, const aVector2* centre = nullptr) const;
  void drawAtF(float x, float y, std::uint32_t argb = 0xFFFFFFFF, const aVector2* scale = nullptr, float angle = 0.f,
               const aVector2* centre = nullptr) const;
  void drawPartAt(std::int16_t x, std::int16_t y, const aRect& source, std::uint32_t argb = 0xFFFFFFFF,
                  const aVector2* scale = nullptr, float angle = 0.f, const aVector2* centre = nullptr) const;

  // Only for A8R8G8B8 images, and only for an area inside the image (null: the whole
  // image); one lock at a time. Edits show after unlock.
  bool lock(LockInfo& info, const aRect* area, bool readOnly);
  void unlock();
  // The pixel as ARGB; 0 outside the picture, without a texture, or for formats other
  // than A8R8G8B8, R5G6B5, A1R5G5B5 and A4R4G4B4.
  std::uint32_t getPixel(int x, int y) const;

  // The sizes are known without decoding.
  int getWidth() const;
  int getHeight() const;
  bool hasTexture() const;
  const aImageData* getData() const { return m_data; }
  const aTextureRecord* getTextureRecord() const;

  // Decodes the file's picture on the decoding pool before any record loads it, for pictures
  // the first screens show, while the program still makes its window and renderer. A record
  // that later loads the same file name while decoding is put off takes that decoding instead
  // of starting its own, and keeps it only where the file's bytes are still the ones decoded
  // and the picture fits the device. Quiet: what cannot be read or decoded is logged when a
  // record loads it. Main thread.
  static void prefetch(const std::string& fileName);
  // Lets go of the decodings no record took.
  static void dropPrefetched();
  // The decodings made ahead that no record has taken yet.
  static std::size_t prefetchedCount();

private:
  // The record, its picture decoded first when that was put off.
  aImageData* decoded() const;

  aImageData* m_data = nullptr;
};
