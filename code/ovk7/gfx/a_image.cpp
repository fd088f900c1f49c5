#include "gfx/a_image.h"

#include "kernel/aApplication.h"
#include "kernel/aDecodingPool.h"
#include "kernel/aDeferredDecoding.h"
#include "kernel/aFile.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/RenderDevice.h"
#include "util/a_string.h"

#include <libmng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A load of thousands of pictures that cannot be read logs twenty and a count of the rest.
const bool kTextureFailuresFold = aLogRepeats::foldKind("Texture \"");

struct FormatCode {
  const char* code;
  std::int32_t format;
};

// The codes of the image lists.
constexpr FormatCode kFormatCodes[] = {
    {"1555", A_FMT_A1R5G5B5}, {"4444", A_FMT_A4R4G4B4}, {"0565", A_FMT_R5G6B5}, {"8888", A_FMT_A8R8G8B8},
    {"0888", A_FMT_R8G8B8},   {"DXT1", A_FMT_DXT1},     {"DXT2", A_FMT_DXT2},   {"DXT3", A_FMT_DXT3},
    {"DXT4", A_FMT_DXT4},     {"DXT5", A_FMT_DXT5},
};

// Used when the renderer does not tell its largest texture.
constexpr int kDefaultMaxTextureSide = 16384;

bool is16Bit(std::int32_t format) {
  return format == A_FMT_R5G6B5 || format == A_FMT_A1R5G5B5 || format == A_FMT_A4R4G4B4;
}

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Channels of a 16-bit pixel widened to 8 bits by repeating their top bits, so that full
// intensity stays full.
constexpr std::uint32_t widen5(std::uint32_t bits) { return bits << 3 | bits >> 2; }
constexpr std::uint32_t widen6(std::uint32_t bits) { return bits << 2 | bits >> 4; }
constexpr std::uint32_t widen4(std::uint32_t bits) { return bits << 4 | bits; }

// Each pixel stored in the 16-bit format (by truncating its channels, as a_packPixel16 does)
// and replaced by the pixel the device shows for it. One loop a format, plain arithmetic,
// vectorised (the build's -O2 leaves loops as they are).
__attribute__((optimize("tree-vectorize"))) void
packAndShow16(std::int32_t format, platform::PixelBuffer& argb,
              std::vector<std::uint16_t, platform::UninitialisedAllocator<std::uint16_t>>& packed) {
  const std::size_t count = argb.size();
  packed.resize(count);
  std::uint32_t* __restrict pixels = argb.data();
  std::uint16_t* __restrict stored = packed.data();
  switch (format) {
  case A_FMT_R5G6B5:
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t r = pixels[i] >> 19 & 31, g = pixels[i] >> 10 & 63, b = pixels[i] >> 3 & 31;
      stored[i] = static_cast<std::uint16_t>(r << 11 | g << 5 | b);
      pixels[i] = 0xFF000000u | widen5(r) << 16 | widen6(g) << 8 | widen5(b);
    }
    break;
  case A_FMT_A1R5G5B5:
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t a = pixels[i] >> 31, r = pixels[i] >> 19 & 31, g = pixels[i] >> 11 & 31,
                          b = pixels[i] >> 3 & 31;
      stored[i] = static_cast<std::uint16_t>(a << 15 | r << 10 | g << 5 | b);
      pixels[i] = (0u - a) << 24 | widen5(r) << 16 | widen5(g) << 8 | widen5(b);
    }
    break;
  default: // A4R4G4B4
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t a = pixels[i] >> 28, r = pixels[i] >> 20 & 15, g = pixels[i] >> 12 & 15,
                          b = pixels[i] >> 4 & 15;
      stored[i] = static_cast<std::uint16_t>(a << 12 | r << 8 | g << 4 | b);
      pixels[i] = widen4(a) << 24 | widen4(r) << 16 | widen4(g) << 8 | widen4(b);
    }
    break;
  }
}

// A 32-bit pixel in a format kept at 32 bits on the device.
std::uint32_t storePixel32(std::int32_t format, std::uint32_t argb) {
  switch (format) {
  case A_FMT_R8G8B8:
  case A_FMT_X8R8G8B8: return argb | 0xFF000000u;
  case A_FMT_DXT1: // one bit of alpha
    return (argb & 0x00FFFFFFu) | (channel(argb, 24) >= 128 ? 0xFF000000u : 0u);
  default: return argb;
  }
}

int maxTextureSide(const platform::RenderDevice& device) {
  int width = 0, height = 0;
  device.maxTextureSize(width, height);
  const int side = std::min(width, height);
  return side > 0 ? side : kDefaultMaxTextureSide;
}

// Records whose texture holds a picture as its file gave it (never locked for writing), by
// file name: a second record of the same file copies the pixels instead of decoding again.
std::unordered_multimap<std::string, aImageData*>& heldPictures() {
  static std::unordered_multimap<std::string, aImageData*> held;
  return held;
}

// Tells files of one name apart when their content differs (a file rewritten between loads).
// Each step, (x ^ word) * odd and then x ^= x >> 29, changes x for any change of the word, so
// a change anywhere changes its lane. Four lanes over every fourth word run side by side: one
// chain of multiplications over a picture's megabytes took as long as a tenth of its decoding.
std::uint64_t contentDigest(const char* data, std::size_t size) {
  constexpr std::uint64_t kOdd = 0xFF51AFD7ED558CCDull;
  const auto mix = [](std::uint64_t& x, std::uint64_t word) {
    x = (x ^ word) * kOdd;
    x ^= x >> 29;
  };
  const auto wordAt = [data](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, data + at, sizeof word);
    return word;
  };
  std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull ^ size, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                            0x27D4EB2F165667C5ull};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (std::size_t lane = 0; lane < 4; ++lane)
      mix(lanes[lane], wordAt(i + 8 * lane));
  std::uint64_t digest = lanes[0];
  for (std::size_t lane = 1; lane < 4; ++lane)
    mix(digest, lanes[lane]);
  for (; i + 8 <= size; i += 8)
    mix(digest, wordAt(i));
  for (; i < size; ++i)
    digest = (digest ^ static_cast<unsigned char>(data[i])) * 0x100000001B3ull;
  return digest;
}

platform::RenderDevice* currentDevice() {
  aGraphServer* server = aGraphServer::getInstance();
  return server ? server->getDevice() : nullptr;
}

constexpr unsigned char kJngSignature[4] = {0x8B, 0x4A, 0x4E, 0x47};

bool isJng(const char* data, std::size_t size) { return data && size >= 4 && std::memcmp(data, kJngSignature, 4) == 0; }

// The size in the JHDR chunk that follows a JNG's signature; false when there is none.
bool jngHeaderSize(const char* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
  const auto word = [data](std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data + at);
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
  };
  if (!data || size < 24 || std::memcmp(data + 12, "JHDR", 4) != 0)
    return false;
  width = word(16);
  height = word(20);
  return true;
}

// The most one libmng allocation may ask for: more than a picture of the largest
// texture with 16 bits per channel takes.
constexpr mng_size_t kMostMngBytes = mng_size_t{1} << 32;
// The blocks libmng holds in the decode running on this thread.
thread_local std::unordered_set<void*>* t_mngBlocks = nullptr;

// libmng reading from the bytes of a file and drawing into a BGRA canvas (in memory the
// layout of 32-bit ARGB).
struct MngReader {
  const char* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::uint32_t width = 0, height = 0;
  platform::PixelBuffer canvas;
  // The canvas rows libmng asked for: it clears each to the background before drawing the
  // picture over it, so only rows it never asked for are cleared here.
  std::vector<bool> rowsGiven;

  static MngReader& of(mng_handle handle) { return *static_cast<MngReader*>(mng_get_userdata(handle)); }
  static mng_ptr MNG_DECL allocate(mng_size_t bytes) {
    // A size no picture of the largest texture needs comes from a damaged header.
    if (bytes > kMostMngBytes)
      return nullptr;
    void* block = std::calloc(1, bytes);
    if (block && t_mngBlocks)
      t_mngBlocks->insert(block);
    return block;
  }
  static void MNG_DECL free(mng_ptr pointer, mng_size_t) {
    if (t_mngBlocks)
      t_mngBlocks->erase(pointer);
    std::free(pointer);
  }
  static mng_bool MNG_DECL stream(mng_handle) { return MNG_TRUE; }
  static mng_bool MNG_DECL read(mng_handle handle, mng_ptr buffer, mng_uint32 wanted, mng_uint32p got) {
    MngReader& self = of(handle);
    const std::size_t count = std::min<std::size_t>(wanted, self.size - self.position);
    std::memcpy(buffer, self.data + self.position, count);
    self.position += count;
    *got = static_cast<mng_uint32>(count);
    return MNG_TRUE;
  }
  static mng_ptr MNG_DECL line(mng_handle handle, mng_uint32 row) {
    MngReader& self = of(handle);
    // libmng asks only for rows of the size it reported; a wrong row stays on the canvas.
    row = std::min<mng_uint32>(row, self.height - 1);
    self.rowsGiven[row] = true;
    return self.canvas.data() + static_cast<std::size_t>(row) * self.width;
  }
  static mng_uint32 MNG_DECL ticks(mng_handle) {
    return static_cast<mng_uint32>(platform::clock().nowNanoseconds() / 1000000u);
  }
  static mng_bool MNG_DECL timer(mng_handle, mng_uint32) { return MNG_TRUE; }
  static mng_bool MNG_DECL refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }

  // The size in the JHDR chunk that follows the signature: a picture of no size or one
  // larger than a texture can hold is refused before libmng sizes its buffers by it.
  // Anything else about the header is left to libmng.
  bool headerSizeFits(int maxSide) const {
    std::uint32_t headerWidth = 0, headerHeight = 0;
    if (!jngHeaderSize(data, size, headerWidth, headerHeight))
      return true;
    return headerWidth > 0 && headerHeight > 0 && headerWidth <= static_cast<std::uint32_t>(maxSide) &&
           headerHeight <= static_cast<std::uint32_t>(maxSide);
  }

  bool setUp(mng_handle handle) {
    return mng_setcb_openstream(handle, stream) == MNG_NOERROR &&
           mng_setcb_closestream(handle, stream) == MNG_NOERROR && mng_setcb_readdata(handle, read) == MNG_NOERROR &&
           mng_setcb_getcanvasline(handle, line) == MNG_NOERROR &&
           mng_setcb_gettickcount(handle, ticks) == MNG_NOERROR && mng_setcb_settimer(handle, timer) == MNG_NOERROR &&
           mng_setcb_refresh(handle, refresh) == MNG_NOERROR;
  }

  // Reads and shows the first picture; false on any failure.
  bool decode(int maxSide) {
    if (!headerSizeFits(maxSide))
      return false;
    // libmng's memory callbacks carry no handle, so the blocks of this decode are kept
    // here; a read that fails part-way leaves some behind, and they go with the handle.
    std::unordered_set<void*> blocks;
    t_mngBlocks = &blocks;
    const struct Release {
      std::unordered_set<void*>& blocks;
      ~Release() {
        t_mngBlocks = nullptr;
        for (void* block : blocks)
          std::free(block);
      }
    } release{blocks};
    mng_handle handle = mng_initialize(this, allocate, free, MNG_NULL);
    if (!handle)
      return false;
    bool ok = setUp(handle) && mng_read(handle) == MNG_NOERROR;
    if (ok) {
      width = mng_get_imagewidth(handle);
      height = mng_get_imageheight(handle);
      ok = width > 0 && height > 0 && width <= static_cast<std::uint32_t>(maxSide) &&
           height <= static_cast<std::uint32_t>(maxSide);
    }
    if (ok) {
      // Left as it comes: zeroing it first took as long as a twentieth of the decoding.
      canvas.resize(static_cast<std::size_t>(width) * height);
      rowsGiven.assign(height, false);
      ok = mng_set_canvasstyle(handle, MNG_CANVAS_BGRA8) == MNG_NOERROR;
    }
    if (ok) {
      const mng_retcode shown = mng_display(handle);
      ok = shown == MNG_NOERROR || shown == MNG_NEEDTIMERWAIT;
    }
    mng_cleanup(&handle);
    if (ok)
      clearRowsNotGiven();
    return ok;
  }

  // Transparent black where libmng drew nothing.
  void clearRowsNotGiven() {
    for (std::uint32_t row = 0; row < height; ++row)
      if (!rowsGiven[row])
        std::fill_n(canvas.data() + static_cast<std::size_t>(row) * width, width, 0u);
  }
};

} // namespace

bool a_imageFormatFromCode(const std::string& code, std::int32_t& format) {
  for (const FormatCode& entry : kFormatCodes) {
    if (code == entry.code) {
      format = entry.format;
      return true;
    }
  }
  return false;
}

std::uint16_t a_packPixel16(std::int32_t format, std::uint32_t argb) {
  const std::uint32_t a = channel(argb, 24), r = channel(argb, 16), g = channel(argb, 8), b = channel(argb, 0);
  switch (format) {
  case A_FMT_R5G6B5: return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
  case A_FMT_A1R5G5B5: return static_cast<std::uint16_t>((a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
  case A_FMT_A4R4G4B4: return static_cast<std::uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
  default: return 0;
  }
}

std::uint32_t a_pixelToArgb(std::int32_t format, std::uint32_t value) {
  switch (format) {
  case A_FMT_A8R8G8B8: return value;
  case A_FMT_R5G6B5: return 0xFF000000u | (value >> 11 & 31) << 19 | (value >> 5 & 63) << 10 | (value & 31) << 3;
  case A_FMT_A1R5G5B5:
    return (value & 0x8000 ? 0xFF000000u : 0u) | (value >> 10 & 31) << 19 | (value >> 5 & 31) << 11 | (value & 31) << 3;
  case A_FMT_A4R4G4B4:
    return (value >> 12 & 15) << 28 | (value >> 8 & 15) << 20 | (value >> 4 & 15) << 12 | (value & 15) << 4;
  default: return 0;
  }
}

// Texture record -----------------------------------------------------------------------

namespace {

// The frame's sprite batch may still hold draws of the texture.
void flushDraws(const platform::Texture* texture) {
  const aGraphServer* server = aGraphServer::getInstance();
  if (texture && server && server->getSprite())
    server->getSprite()->flushTexture(texture);
}

} // namespace

aTextureRecord::aTextureRecord() = default;
aTextureRecord::~aTextureRecord() { flushDraws(texture.get()); }

void aTextureRecord::release() {
  flushDraws(texture.get());
  texture.reset();
  packed.clear();
  packed.shrink_to_fit();
  locked = false;
}

// Image record -------------------------------------------------------------------------

// A deferred picture's decoding, run ahead by the decoding pool: the picture's bytes, and the
// pixels or the reason they could not be had.
class aImageData::AheadDecode final : public aDecodingPool::Job {
public:
  AheadDecode(aFile file, std::string fileName, int maxSide)
      : m_file(std::move(file)), m_fileName(std::move(fileName)), m_maxSide(maxSide) {}
  // A prefetch: the file at the expanded path is read by the job itself.
  AheadDecode(std::string expandedPath, std::string fileName, int maxSide)
      : m_expandedPath(std::move(expandedPath)), m_fileName(std::move(fileName)), m_maxSide(maxSide) {}

  // The bytes decoded. Given to the job, read-only, so that the owner may read them while a
  // worker decodes them; a prefetch's, only once finished.
  const aFile& file() const { return m_file; }
  // The decoding's result, once it has run (here, when no worker has begun it); once only.
  bool take(platform::DecodedImage& decoded, std::string& error) {
    finish();
    decoded = std::move(m_decoded);
    error = std::move(m_error);
    return m_decodedOk;
  }
  // Once run: a picture decoded from exactly these bytes, no side over maxSide. Anything
  // else (a file since changed, unreadable or damaged then, or too large for the device) is
  // decoded again by its record, which then reports it as always.
  bool decodedFrom(const aFile& bytes, int maxSide) {
    finish();
    return m_decodedOk && m_decoded.width <= maxSide && m_decoded.height <= maxSide &&
           m_file.getSize() == bytes.getSize() && bytes.getData() &&
           std::memcmp(m_file.getData(), bytes.getData(), bytes.getSize()) == 0;
  }

private:
  void run() noexcept override {
    try {
      if (!m_expandedPath.empty()) {
        std::size_t size = 0;
        bool failed = false;
        std::unique_ptr<char[]> data = file_readExpanded(m_expandedPath, size, failed);
        m_file = aFile(std::move(data), size);
        // A JNG's record decodes it on its own thread.
        if (!m_file.getData() || isJng(m_file.getData(), m_file.getSize()))
          return;
      }
      m_decodedOk =
          platform::decodeImage(m_file.getData(), m_file.getSize(), m_fileName, m_maxSide, m_decoded, m_error);
    } catch (const std::bad_alloc&) {
      m_decodedOk = false;
      m_error = "out of memory";
    }
  }

  aFile m_file;
  const std::string m_expandedPath;
  const std::string m_fileName;
  const int m_maxSide;
  bool m_decodedOk = false;
  platform::DecodedImage m_decoded;
  std::string m_error;
};

struct aImageData::Prefetched {
  std::unordered_map<std::string, std::shared_ptr<AheadDecode>> byFileName;
};

aImageData::Prefetched& aImageData::prefetched() {
  static Prefetched decodings;
  return decodings;
}

aImageData::aImageData() = default;

aImageData::~aImageData() {
  forgetDeferred();
  forgetHeldPicture();
  if (m_listed) {
    std::vector<aTextureOwner*>& owners = a_textureOwners();
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
  }
}

void aImageData::enterList() {
  a_textureOwners().push_back(this);
  m_listed = true;
}

std::int32_t aImageData::currentFormat() const {
  const aGraphServer* server = aGraphServer::getInstance();
  return !server || server->is32BitColor() ? m_format32 : m_format16;
}

void aImageData::releaseTextures(bool destroyAll) {
  if (!destroyAll && m_fileName.empty())
    return;
  forgetHeldPicture();
  m_main.release();
}

void aImageData::load() {
  if (m_fileName.empty() && m_blankCreated)
    return;
  // A picture still waiting is decoded in the colour depth of the time it is needed.
  if (m_deferred)
    return;
  if (!g_application) {
    a_log("aImage. Error, aApplication object not created!");
    return;
  }
  platform::RenderDevice* device = currentDevice();
  if (!device) {
    a_log("aImage. Error, aGraphServer object not created!");
    return;
  }
  forgetHeldPicture();
  m_main.release();
  if (m_fileName.empty())
    createBlank(*device);
  else
    createFromFile(*device);
}

bool aImageData::createBlank(platform::RenderDevice& device) {
  const int maxSide = maxTextureSide(device);
  if (m_blankWidth <= 0 || m_blankHeight <= 0 || m_blankWidth > maxSide || m_blankHeight > maxSide) {
    a_log("Texture \"%s\" load failed (%s)", "", a_format("blank size %ix%i", m_blankWidth, m_blankHeight).c_str());
    return false;
  }
  platform::PixelBuffer transparent(static_cast<std::size_t>(m_blankWidth) * m_blankHeight, 0u);
  m_blankCreated = store(device, m_blankWidth, m_blankHeight, std::move(transparent), true);
  return m_blankCreated;
}

bool aImageData::createFromFile(platform::RenderDevice& device) {
  aFile file(m_fileName);
  if (aDeferredDecoding::isDeferring() && deferFile(device, file))
    return true;
  return createFromBytes(device, file.getData(), file.getSize());
}

bool aImageData::deferFile(platform::RenderDevice& device, aFile& file) {
  const int maxSide = maxTextureSide(device);
  const char* data = file.getData();
  const std::size_t size = file.getSize();
  const bool jng = isJng(data, size);
  int width = 0, height = 0;
  if (jng) {
    std::uint32_t jngWidth = 0, jngHeight = 0;
    if (!jngHeaderSize(data, size, jngWidth, jngHeight) || jngWidth == 0 || jngHeight == 0 ||
        jngWidth > static_cast<std::uint32_t>(maxSide) || jngHeight > static_cast<std::uint32_t>(maxSide))
      return false;
    width = static_cast<int>(jngWidth);
    height = static_cast<int>(jngHeight);
  } else {
    std::string error;
    if (!platform::checkImageHeader(data, size, m_fileName, maxSide, width, height, error))
      return false;
  }
  auto& early = prefetched().byFileName;
  const auto made = jng ? early.end() : early.find(m_fileName);
  if (jng) {
    m_deferredFile = std::move(file);
  } else if (made != early.end()) {
    // Decoded before this load: the bytes stay here, to be compared with those it decoded.
    m_aheadDecode = std::move(made->second);
    early.erase(made);
    m_deferredFile = std::move(file);
  } else {
    m_aheadDecode = std::make_shared<AheadDecode>(std::move(file), m_fileName, maxSide);
    aDecodingPool::submit(m_aheadDecode);
  }
  m_deferred = true;
  m_main.imageWidth = m_main.textureWidth = static_cast<std::uint16_t>(width);
  m_main.imageHeight = m_main.textureHeight = static_cast<std::uint16_t>(height);
  aDeferredDecoding::add({this, aDeferredDecoding::Kind::Picture, m_fileName, [this] { decodeDeferred(); }});
  return true;
}

void aImageData::decodeDeferred() {
  platform::RenderDevice* device = m_deferred ? currentDevice() : nullptr;
  if (!device)
    return;
  const aFile file = std::move(m_deferredFile);
  std::shared_ptr<AheadDecode> ahead = std::move(m_aheadDecode);
  forgetDeferred();
  // Bytes beside a decoding: one made before this record loaded the file, which holds only
  // for the same bytes.
  if (ahead && file.getData() && !ahead->decodedFrom(file, maxTextureSide(*device)))
    ahead.reset();
  const aFile& bytes = ahead ? ahead->file() : file;
  // A picture its header promised but that cannot be decoded has no size, as one refused at once.
  if (!createFromBytes(*device, bytes.getData(), bytes.getSize(), ahead.get()))
    m_main.imageWidth = m_main.imageHeight = m_main.textureWidth = m_main.textureHeight = 0;
}

void aImageData::forgetDeferred() {
  if (!m_deferred)
    return;
  m_deferred = false;
  m_deferredFile = aFile();
  // A worker decoding it now drops what it decodes.
  m_aheadDecode.reset();
  aDeferredDecoding::remove(this);
}

bool aImageData::createFromBytes(platform::RenderDevice& device, const char* data, std::size_t size,
                                 AheadDecode* ahead) {
  m_sourceDigest = contentDigest(data, size);
  if (copyHeldPicture(device))
    return true;
  bool stored = false;
  if (isJng(data, size)) {
    stored = createFromMNG(device, data, size);
    if (!stored) // libmng's complaint does not name the file
      a_log("Texture \"%s\" load failed (%s)", m_fileName.c_str(), "damaged JNG picture");
  } else {
    platform::DecodedImage decoded;
    std::string error;
    const bool decodedOk = ahead
                               ? ahead->take(decoded, error)
                               : platform::decodeImage(data, size, m_fileName, maxTextureSide(device), decoded, error);
    if (!decodedOk) {
      a_log("Texture \"%s\" load failed (%s)", m_fileName.c_str(), error.c_str());
      return false;
    }
    stored = store(device, decoded.width, decoded.height, std::move(decoded.argb), decoded.hasAlpha);
  }
  if (stored)
    heldPictures().emplace(m_fileName, this);
  return stored;
}

bool aImageData::copyHeldPicture(platform::RenderDevice& device) {
  const std::int32_t format = currentFormat();
  auto [first, last] = heldPictures().equal_range(m_fileName);
  for (auto it = first; it != last; ++it) {
    const aImageData& held = *it->second;
    if (&held == this || held.m_sourceDigest != m_sourceDigest || held.m_format16 != m_format16 ||
        held.m_format32 != m_format32 || held.currentFormat() != format || !held.m_main.texture)
      continue;
    const aTextureRecord& source = held.m_main;
    const std::uint32_t* pixels = source.texture->pixels();
    const std::size_t count = static_cast<std::size_t>(source.textureWidth) * source.textureHeight;
    m_main.texture = device.createTexture(source.textureWidth, source.textureHeight,
                                          platform::PixelBuffer(pixels, pixels + count));
    m_main.packed = source.packed;
    m_main.format = source.format;
    m_main.imageWidth = source.imageWidth;
    m_main.imageHeight = source.imageHeight;
    m_main.textureWidth = source.textureWidth;
    m_main.textureHeight = source.textureHeight;
    heldPictures().emplace(m_fileName, this);
    return true;
  }
  return false;
}

void aImageData::forgetHeldPicture() {
  auto [first, last] = heldPictures().equal_range(m_fileName);
  for (auto it = first; it != last; ++it)
    if (it->second == this) {
      heldPictures().erase(it);
      return;
    }
}

bool aImageData::createFromMNG(platform::RenderDevice& device, const char* data, std::size_t size) {
  MngReader reader;
  reader.data = data;
  reader.size = size;
  if (!reader.decode(maxTextureSide(device))) {
    a_log("aImage::createFromMNG - mnglib init/read error!");
    return false;
  }
  return store(device, static_cast<int>(reader.width), static_cast<int>(reader.height), std::move(reader.canvas), true);
}

bool aImageData::store(platform::RenderDevice& device, int width, int height, platform::PixelBuffer&& argb,
                       bool hasAlpha) {
  std::int32_t format = currentFormat();
  if (format == A_FMT_UNKNOWN)
    format = hasAlpha ? A_FMT_A8R8G8B8 : A_FMT_X8R8G8B8;
  // The decoded pixels become the texture's copy, converted in place to what the device shows
  // (A8R8G8B8 as they are).
  if (is16Bit(format))
    packAndShow16(format, argb, m_main.packed);
  else if (format != A_FMT_A8R8G8B8)
    for (std::uint32_t& pixel : argb)
      pixel = storePixel32(format, pixel);
  m_main.texture = device.createTexture(width, height, std::move(argb));
  m_main.format = format;
  m_main.imageWidth = m_main.textureWidth = static_cast<std::uint16_t>(width);
  m_main.imageHeight = m_main.textureHeight = static_cast<std::uint16_t>(height);
  return true;
}

// Handle -------------------------------------------------------------------------------

std::uint32_t aImage::LockInfo::GetColorAt(int x, int y) const {
  A_HARD_ASSERT(pixels && x >= 0 && y >= 0 && x < rect.width && y < rect.height);
  return pixels[static_cast<std::ptrdiff_t>(y) * pitch + x];
}

void aImage::LockInfo::SetColorAt(int x, int y, std::uint32_t argb) {
  A_HARD_ASSERT(pixels && x >= 0 && y >= 0 && x < rect.width && y < rect.height);
  pixels[static_cast<std::ptrdiff_t>(y) * pitch + x] = argb;
}

aImage::aImage() : m_data(new aImageData) { m_data->enterList(); }

aImage::aImage(const std::string& fileName, std::int32_t format16, std::int32_t format32) : m_data(new aImageData) {
  m_data->enterList();
  m_data->m_fileName = fileName;
  m_data->m_format16 = format16;
  m_data->m_format32 = format32;
  m_data->load();
}

aImage::aImage(int width, int height) : m_data(new aImageData) {
  m_data->enterList();
  m_data->m_format16 = m_data->m_format32 = A_FMT_A8R8G8B8;
  m_data->m_blankWidth = width;
  m_data->m_blankHeight = height;
  m_data->load();
}

aImage::aImage(const aImage& other) : m_data(other.m_data) {
  if (m_data)
    ++m_data->m_refCount;
}

aImage& aImage::operator=(const aImage& other) {
  if (this == &other || m_data == other.m_data)
    return *this;
  release();
  m_data = other.m_data;
  if (m_data)
    ++m_data->m_refCount;
  return *this;
}

aImage::~aImage() { release(); }

void aImage::prefetch(const std::string& fileName) {
  auto& early = aImageData::prefetched().byFileName;
  if (fileName.empty() || early.count(fileName) != 0)
    return;
  // No device yet: decoded up to the largest side one may take; its record checks its own.
  const auto decoding =
      std::make_shared<aImageData::AheadDecode>(file_expandPath(fileName), fileName, kDefaultMaxTextureSide);
  early.emplace(fileName, decoding);
  aDecodingPool::submit(decoding);
}

void aImage::dropPrefetched() { aImageData::prefetched().byFileName.clear(); }

std::size_t aImage::prefetchedCount() { return aImageData::prefetched().byFileName.size(); }

void aImage::release() {
  if (!m_data)
    return;
  if (--m_data->m_refCount == 0)
    delete m_data;
  m_data = nullptr;
}

void aImage::reset() {
  if (m_data && !m_data->m_main.texture && !m_data->m_deferred)
    return;
  release();
  m_data = new aImageData;
}

void aImage::load(const std::string& fileName, std::int32_t format16, std::int32_t format32) {
  reset();
  m_data->m_fileName = fileName;
  m_data->m_format16 = format16;
  m_data->m_format32 = format32;
  m_data->load();
}

void aImage::createBlank(int width, int height) {
  reset();
  m_data->m_fileName.clear();
  m_data->m_format16 = m_data->m_format32 = A_FMT_A8R8G8B8;
  m_data->m_blankWidth = width;
  m_data->m_blankHeight = height;
  m_data->m_blankCreated = false;
  m_data->load();
}

aImageData* aImage::decoded() const {
  if (m_data && m_data->m_deferred)
    m_data->decodeDeferred();
  return m_data;
}

int aImage::getWidth() const { return m_data ? m_data->m_main.imageWidth : 0; }
int aImage::getHeight() const { return m_data ? m_data->m_main.imageHeight : 0; }
bool aImage::hasTexture() const {
  const aImageData* data = decoded();
  return data && data->m_main.texture;
}

const aTextureRecord* aImage::getTextureRecord() const {
  const aImageData* data = decoded();
  return data ? &data->m_main : nullptr;
}

void aImage::draw(const aVector2& position, const aRect& source, std::uint32_t argb, const aVector2* scale, float angle,
                  const aVector2* centre, bool /*part*/) const {
  aGraphServer* server = aGraphServer::getInstance();
  if (!server || !hasTexture() || source.width == 0 || source.height == 0 || !server->getSprite())
    return;
  const aVector2 scaled = scale ? *scale : aVector2{1.f, 1.f};
  const aVector2 pivot = centre ? aVector2{centre->x * scaled.x, centre->y * scaled.y}
                                : aVector2{source.width * 0.5f * scaled.x, source.height * 0.5f * scaled.y};
  server->getSprite()->draw(m_data->m_main.texture.get(), source, scaled.x, scaled.y, pivot.x, pivot.y, angle,
                            position.x, position.y, server->applyGlobalColor(argb));
}

void aImage::drawAt(std::int16_t x, std::int16_t y, std::uint32_t argb, const aVector2* scale, float angle,
                    const aVector2* centre) const {
  drawAtF(x, y, argb, scale, angle, centre);
}

void aImage::drawAtF(float x, float y, std::uint32_t argb, const aVector2* scale, float angle,
                     const aVector2* centre) const {
  draw(aVector2{x, y}, aRect(0, 0, getWidth(), getHeight()), argb, scale, angle, centre, false);
}

void aImage::drawPartAt(std::int16_t x, std::int16_t y, const aRect& source, std::uint32_t argb, const aVector2* scale,
                        float angle, const aVector2* centre) const {
  draw(aVector2{static_cast<float>(x), static_cast<float>(y)}, source, argb, scale, angle, centre, true);
}

bool aImage::lock(LockInfo& info, const aRect* area, bool readOnly) {
  decoded();
  if (!m_data || m_data->currentFormat() != A_FMT_A8R8G8B8) {
    a_logText("Image format != A8R8G8B8, lock failed!");
    return false;
  }
  aTextureRecord& record = m_data->m_main;
  const aRect whole(0, 0, record.imageWidth, record.imageHeight);
  const aRect wanted = area ? *area : whole;
  // An area reaching outside the picture would hand out memory that is not the image's.
  const bool inside = wanted.x >= 0 && wanted.y >= 0 && wanted.x + wanted.width <= whole.width &&
                      wanted.y + wanted.height <= whole.height;
  if (!record.texture || record.locked || !inside || record.format != A_FMT_A8R8G8B8) {
    a_logText("Image lock failed!");
    return false;
  }
  // The pixels handed out are the ones draws queued earlier in the frame still use; once
  // written, they are no longer the file's picture for another record to copy.
  if (!readOnly) {
    flushDraws(record.texture.get());
    m_data->forgetHeldPicture();
  }
  record.locked = true;
  record.lockReadOnly = readOnly;
  record.lockRect = wanted;
  info.pitch = record.textureWidth;
  info.pixels = record.texture->pixels() + static_cast<std::ptrdiff_t>(wanted.y) * info.pitch + wanted.x;
  info.rect = wanted;
  return true;
}

void aImage::unlock() {
  if (!m_data || !m_data->m_main.locked)
    return;
  aTextureRecord& record = m_data->m_main;
  record.locked = false;
  if (!record.lockReadOnly && record.texture)
    record.texture->upload({record.lockRect.x, record.lockRect.y, record.lockRect.width, record.lockRect.height});
}

std::uint32_t aImage::getPixel(int x, int y) const {
  if (!decoded())
    return 0;
  const std::int32_t format = m_data->currentFormat();
  const aTextureRecord& record = m_data->m_main;
  if (format == A_FMT_UNKNOWN || !record.texture || x < 0 || y < 0 || x >= record.imageWidth || y >= record.imageHeight)
    return 0;
  const std::size_t at = static_cast<std::size_t>(y) * record.textureWidth + x;
  const std::uint32_t value = is16Bit(record.format) ? record.packed[at] : record.texture->pixels()[at];
  return a_pixelToArgb(record.format, value);
}
