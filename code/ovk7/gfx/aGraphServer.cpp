/*
 * Owns the window, its render device, the sprite batch, the fonts and the drawing state of the
 * game's frames. Construction creates the device, then the system font, and shows the window last;
 * a failure leaves an error code and no device. A frame runs from beginScene, which resets the
 * state, to endScene, which adds the cursor and frame rate and presents. State set in between goes
 * to the sprite batch. A change of window mode or a device that needs a reset goes through
 * resetDevice, which remakes the fonts and, after a depth change, reloads the textures.
 */
#include "gfx/aGraphServer.h"

#include "gfx/aApplicationCursor.h"
#include "kernel/aApplication.h"
#include "kernel/aFile.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/Folders.h"
#include "platform/ImageDecoder.h"
#include "platform/TrueTypeFont.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char kReportRule[] = "-----------------------------------------------------------------";
constexpr char kSystemFontName[] = "__system__";
// Frame-rate text box and the interval between measurements.
constexpr int kFpsBoxWidth = 120, kFpsBoxHeight = 20;
constexpr double kFpsMeasureSeconds = 0.3;
// Text textures kept for reuse before the cache is emptied.
constexpr std::size_t kTextCacheSize = 16;
// The largest window icon taken; desktops show icons of 16 to 256 pixels.
constexpr int kMaxIconSide = 512;
// Screenshot numbers tried before giving up.
constexpr int kMaxScreenshotNumber = 1000000;

const char* yesNo(bool value) { return value ? "yes" : "no"; }

void logMode(const char* label, const platform::DisplayMode& mode) {
  a_log("aGraphServer. %s %4ix%4i %3iHz %i", label, mode.width, mode.height, mode.refreshHz, mode.formatNumber);
}

// Low byte first, whatever the host's byte order: 0x1234 is stored as 34 12. Both bytes must lie
// inside the vector.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  put16(out, at, value & 0xFFFF);
  put16(out, at + 2, value >> 16);
}

} // namespace

// The list is made at the first call, so even an owner that is a static object can register,
// whatever the initialisation order.
std::vector<aTextureOwner*>& a_textureOwners() {
  static std::vector<aTextureOwner*> owners;
  return owners;
}

aGraphServer::aGraphServer(std::uint16_t width, std::uint16_t height, bool fullscreen, bool color32,
                           const char* title, int iconId, bool vsync, bool multithreaded)
    : m_clipRect(0, 0, width, height), m_gameWidth(width), m_gameHeight(height), m_fullscreen(fullscreen), m_color32(color32), m_vsync(vsync),
      m_applicationCursor(std::make_unique<aApplicationCursor>()), m_cursor(m_applicationCursor.get()) {
  s_instance = this;
  std::string windowTitle = title ? title : "Unnamed";
  if (g_application) {
    g_application->setGraphServer(this);
    if (!title)
      windowTitle = g_application->getProductName();
  } else {
    a_log("aGraphServer. Error, aApplication object not created!");
  }
  if (!createDevice(windowTitle))
    return;
  m_refreshRate = m_device->refreshRate();
  createDeviceObjects();
  aFontDescription system;
  // makeFont drops the height's sign and compares the weight with 600, so this asks for size 15
  // with the weight flag on.
  system.height = -15;
  system.weight = 700;
  system.faceName = "Arial";
  createFont(kSystemFontName, &system, &m_systemFont);
  // Owners registered before this point are forgotten: a later depth change releases and reloads
  // the textures of those that register from here on.
  a_textureOwners().clear();
  m_device->show();
}

aGraphServer::~aGraphServer() {
  // The text textures and the sprite batch were made with the device, so they go before it, and
  // video stops after it. With the sprite batch gone, releaseFonts drops the text cache without
  // flushing.
  m_textCache.clear();
  m_sprite.reset();
  releaseFonts();
  m_fonts.clear();
  m_device.reset();
  if (m_videoStarted)
    platform::stopVideo();
  if (g_application && g_application->getGraphServer() == this)
    g_application->setGraphServer(nullptr);
  if (s_instance == this)
    s_instance = nullptr;
  a_log("aGraphServer. Average fps %4.1f", m_fpsSum / static_cast<float>(m_fpsSamples ? m_fpsSamples : 1));
}

bool aGraphServer::createDevice(const std::string& title) {
  if (!platform::startVideo()) {
    a_log("aGraphServer. Error create D3D object");
    m_errorCode = kErrorNoVideo;
    return false;
  }
  m_videoStarted = true;
  platform::DisplayMode desktop;
  const bool haveDesktop = platform::desktopMode(desktop);
  if (haveDesktop)
    m_desktopMode = desktop;
  else
    a_log("aGraphServer. Get adapter mode failed (%s)", platform::videoError().c_str());
  m_modes = selectFullscreenModes(platform::displayModes(), m_gameWidth, m_gameHeight);

  std::string error;
  // There is no device yet when placement runs here, so the window borders count as zero.
  m_device = platform::RenderDevice::create(title, m_gameWidth, m_gameHeight, placement(), error);
  if (!m_device) {
    a_log("aGraphServer. Error create device object (%s)", error.c_str());
    m_errorCode = kErrorNoDevice;
    return false;
  }
  logAdapter(haveDesktop ? &desktop : nullptr);
  // The frame is known only once the window exists; place it again with it.
  const platform::WindowBorders frame = m_device->borders();
  if (!m_fullscreen && (frame.left || frame.top || frame.right || frame.bottom))
    m_device->place(placement());
  m_sprite = std::make_unique<aSpriteBatch>(*m_device);
  return true;
}

void aGraphServer::logAdapter(const platform::DisplayMode* desktop) {
  unsigned major = 0, minor = 0, patch = 0;
  platform::videoLibraryVersion(major, minor, patch);
  a_logText(kReportRule);
  a_log("Adapter: %s %d MB", m_device->rendererName().c_str(), getVideoMemoryMB());
  a_log("Driver:  %s, version %u.%u.%u.%u", platform::videoDriverName().c_str(), major, minor, patch, 0u);
  a_logText(kReportRule);
  if (desktop)
    logMode("Detected  windowed  mode:", *desktop);
  const std::vector<platform::DisplayMode> modes = platform::displayModes();
  for (const platform::DisplayMode& mode : modes) {
    if (mode.width == m_gameWidth && mode.height == m_gameHeight)
      logMode("Detected fullscreen mode:", mode);
  }
  const struct {
    int index;
    const char* selected;
    const char* missing;
  } choices[] = {{m_modes.mode16, "Selected fullscreen 16 bit mode:", "aGraphServer. 16 bit fullscreen mode not found"},
                 {m_modes.mode32, "Selected fullscreen 32 bit mode:", "aGraphServer. 32 bit fullscreen mode not found"}};
  for (const auto& choice : choices) {
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [&](const platform::DisplayMode& mode) { return mode.index == choice.index; });
    if (found != modes.end())
      logMode(choice.selected, *found);
    else
      a_logText(choice.missing);
  }
  logCaps();
}

void aGraphServer::logCaps() {
  const platform::RendererInfo info = m_device->rendererInfo();
  std::string formats;
  for (const std::string& format : info.textureFormats)
    formats += (formats.empty() ? "" : " ") + format;
  a_logText("");
  a_logText("----------------- Adapter capabilities --------------------------");
  a_log("                   Renderer: %s", info.name.c_str());
  a_log("                Accelerated: %s", yesNo(info.accelerated));
  a_log("                   Software: %s", yesNo(info.software));
  a_log("              Present vsync: %s", yesNo(info.presentVsync));
  a_log("             Render targets: %s", yesNo(info.targetTexture));
  a_log("           Max texture size: %ix%i", info.maxTextureWidth, info.maxTextureHeight);
  a_log("            Texture formats: %s", formats.c_str());
  a_log("          Subtract blending: %s", yesNo(m_device->subtractSupported()));
  a_logText(kReportRule);
  a_logText("");
}

// Rules --------------------------------------------------------------------------------

aGraphServer::BlendChange aGraphServer::blendChange(std::int32_t remembered, std::int32_t requested) {
  // A part is set only when it is in range and differs from the remembered mode; setBlendMode
  // applies just the parts that are not negative. The low four bits hold the alpha part and bits 8
  // to 11 the colour operation, so one number requests both.
  BlendChange change;
  const int alpha = requested & 0xF, colourOp = requested & 0xF00;
  if (alpha <= BLEND_ADDITIVE && alpha != (remembered & 0xF))
    change.alphaPart = alpha;
  if (colourOp <= COLOROP_SELECTDIFFUSE && colourOp != (remembered & 0xF00))
    change.colourOp = colourOp;
  return change;
}

aGraphServer::FullscreenModes aGraphServer::selectFullscreenModes(const std::vector<platform::DisplayMode>& modes,
                                                                  int gameWidth, int gameHeight) {
  FullscreenModes chosen;
  int best16 = -1, best32 = -1;
  for (const platform::DisplayMode& mode : modes) {
    if (mode.width != gameWidth || mode.height != gameHeight)
      continue;
    // An equal rate replaces the earlier choice: of modes at 60, 75 and 75 Hz the last is taken.
    // The two depths are chosen independently.
    if (mode.format == platform::ModeFormat::R5G6B5 && mode.refreshHz >= best16) {
      best16 = mode.refreshHz;
      chosen.mode16 = mode.index;
    } else if (mode.format == platform::ModeFormat::X8R8G8B8 && mode.refreshHz >= best32) {
      best32 = mode.refreshHz;
      chosen.mode32 = mode.index;
    }
  }
  return chosen;
}

aGraphServer::WindowRect aGraphServer::getWindowRect(int gameWidth, int gameHeight,
                                                     const platform::ScreenArea& workArea,
                                                     const platform::WindowBorders& frame) {
  WindowRect rect;
  const int frameWidth = frame.left + frame.right, frameHeight = frame.top + frame.bottom;
  // One scale for both directions keeps the game's shape. A 1024x768 game in a 1280x720 work area
  // without borders gets min(1.25, 0.9375), so a 960x720 client at x 160, y 0. A larger area does
  // not enlarge the window.
  const double scale = std::min(static_cast<double>(workArea.width - frameWidth) / gameWidth,
                                static_cast<double>(workArea.height - frameHeight) / gameHeight);
  if (scale >= 1.0 || scale <= 0.0) {
    // A work area too small for any window (or none known) keeps the game size.
    rect.clientWidth = gameWidth;
    rect.clientHeight = gameHeight;
  } else {
    rect.clientWidth = std::max(1, static_cast<int>(gameWidth * scale));
    rect.clientHeight = std::max(1, static_cast<int>(gameHeight * scale));
  }
  rect.width = rect.clientWidth + frameWidth;
  rect.height = rect.clientHeight + frameHeight;
  rect.x = workArea.x + (workArea.width - rect.width) / 2;
  rect.y = workArea.y + (workArea.height - rect.height) / 2;
  return rect;
}

std::vector<std::uint8_t> aGraphServer::encodeBmp24(int width, int height, const std::uint32_t* argb) {
  // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16. argb
  // must hold width times height pixels, top row first.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out(54 + pixelBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  // A 14-byte file header and a 40-byte info header precede the pixels, hence 54. Fields not
  // written stay 0, among them the compression, where 0 means uncompressed.
  put32(out, 2, static_cast<std::uint32_t>(out.size()));
  put32(out, 10, 54);
  put32(out, 14, 40);
  put32(out, 18, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as bottom-up, matching the loop below.
  put32(out, 22, static_cast<std::uint32_t>(height));
  put16(out, 26, 1);
  put16(out, 28, 24);
  put32(out, 38, 2834);
  put32(out, 42, 2834);
  for (int y = 0; y < height; ++y) {
    // Rows run bottom-up.
    const std::uint32_t* source = argb + static_cast<std::size_t>(height - 1 - y) * width;
    std::uint8_t* row = out.data() + 54 + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      row[x * 3] = static_cast<std::uint8_t>(source[x]);
      row[x * 3 + 1] = static_cast<std::uint8_t>(source[x] >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(source[x] >> 16);
    }
  }
  return out;
}

// Window and device ------------------------------------------------------------------

platform::WindowPlacement aGraphServer::placement() {
  platform::WindowPlacement result;
  result.fullscreen = m_fullscreen;
  if (m_fullscreen) {
    // Full screen never switches the display mode: the window covers the display in the
    // desktop's own mode and the picture is scaled to fit, letterboxed. A switched mode of
    // another shape is stretched by many monitors, and a crash would leave the desktop in it.
    if (m_desktopMode.width > 0 && (m_desktopMode.width != m_gameWidth || m_desktopMode.height != m_gameHeight))
      a_log("aGraphServer. Fullscreen in the desktop mode %ix%i, the game scaled to fit", m_desktopMode.width,
            m_desktopMode.height);
    result.vsync = m_vsync;
    result.client = {0, 0, m_gameWidth, m_gameHeight};
    return result;
  }
  // In a window the main loop paces the frames to the refresh rate when vsync is on, so
  // presents never wait.
  const platform::WindowBorders frame = m_device ? m_device->borders() : platform::WindowBorders{};
  platform::ScreenArea work = g_desktopWorkArea;
  if (work.width <= 0 || work.height <= 0)
    work = platform::desktopWorkArea();
  const WindowRect rect = getWindowRect(m_gameWidth, m_gameHeight, work, frame);
  // getWindowRect gives the corner of the outer frame, while the placement takes the client area,
  // so the left and top borders are added.
  result.client = {rect.x + frame.left, rect.y + frame.top, rect.clientWidth, rect.clientHeight};
  return result;
}

int aGraphServer::getClientWidth() const {
  int width = 0, height = 0;
  if (m_device)
    m_device->clientSize(width, height);
  return width;
}

int aGraphServer::getClientHeight() const {
  int width = 0, height = 0;
  if (m_device)
    m_device->clientSize(width, height);
  return height;
}

platform::ScreenArea aGraphServer::getGameViewport() const {
  int outWidth = 0, outHeight = 0, clientWidth = 0, clientHeight = 0;
  if (m_device) {
    m_device->outputSize(outWidth, outHeight);
    m_device->clientSize(clientWidth, clientHeight);
  }
  if (outWidth <= 0 || outHeight <= 0)
    return {};
  // The picture is fitted in output pixels, then converted to client coordinates, which may be
  // scaled differently. Both edges are converted and the size taken from them, so left plus width
  // lands on the converted right edge. With an output 1920 wide and a client of 960, a picture
  // from 240 to 1680 becomes 120 to 840, width 720.
  const platform::ScreenArea picture = platform::letterbox(m_gameWidth, m_gameHeight, outWidth, outHeight);
  const auto toClientX = [&](int x) { return static_cast<int>(std::int64_t{x} * clientWidth / outWidth); };
  const auto toClientY = [&](int y) { return static_cast<int>(std::int64_t{y} * clientHeight / outHeight); };
  const int left = toClientX(picture.x), top = toClientY(picture.y);
  return {left, top, toClientX(picture.x + picture.width) - left, toClientY(picture.y + picture.height) - top};
}

// False in a window even with vsync on, since placement requests vsync for full screen only.
bool aGraphServer::presentsWaitForDisplay() const { return m_fullscreen && m_vsync && rendererHasVsync(); }

bool aGraphServer::rendererHasVsync() const { return m_device && m_device->presentWaitsForDisplay(); }

void aGraphServer::setFullscreen(bool fullscreen) {
  if (fullscreen == m_fullscreen || !m_device)
    return;
  // The flag changes first because placement reads it.
  m_fullscreen = fullscreen;
  m_device->place(placement());
  resetDevice();
  m_device->show();
}

void aGraphServer::setDisplayMode(bool fullscreen, bool color32, bool vsync) {
  if (fullscreen == m_fullscreen && color32 == m_color32 && vsync == m_vsync)
    return;
  m_vsync = vsync;
  if (color32 != m_color32)
    m_depthChanged = true;
  m_color32 = color32;
  // Always re-applied, even when only the depth or vsync changed.
  m_fullscreen = !fullscreen;
  // The flag now holds the opposite of the request, so setFullscreen gets past its no-change test
  // and does the whole placement and reset.
  setFullscreen(fullscreen);
}

void aGraphServer::resetDevice() {
  if (!m_device)
    return;
  // Owners let go of their textures before the reset and load them again further down, once the
  // device is cleared and the fonts are back.
  if (m_depthChanged) {
    for (aTextureOwner* owner : a_textureOwners())
      owner->releaseTextures(false);
  }
  releaseFonts();
  if (!m_device->reset())
    a_log("aGraphServer. Device reset failed (%s)", platform::videoError().c_str());
  fullClip();
  m_device->clear(0xFF000000);
  createDeviceObjects();
  if (m_depthChanged) {
    const std::uint32_t reloadStartMs = m_frameTimer.getTimeMs();
    bool loadingShown = false;
    // The loop runs over a copy, so an owner that changes the list while loading does not
    // invalidate the iteration. The loading frame appears at most once, after the first load that
    // ends more than a second into the reload.
    for (aTextureOwner* owner : std::vector<aTextureOwner*>(a_textureOwners())) {
      owner->load();
      if (!loadingShown && m_systemFont && m_frameTimer.getTimeMs() - reloadStartMs > 1000) {
        showLoadingFrame();
        loadingShown = true;
      }
    }
  }
  m_depthChanged = false;
  m_refreshRate = m_device->refreshRate();
}

void aGraphServer::showLoadingFrame() {
  const int middle = m_gameHeight / 2;
  drawText(m_systemFont, "LOADING", aRect(0, middle, m_gameWidth - 1, 20), 0xFFFFFFFF, true);
  m_sprite->flush();
  m_device->present();
}

// Reopens each recorded font from its kept description and refills the pointers given to
// createFont. When the constructor calls it there are no records yet.
void aGraphServer::createDeviceObjects() {
  for (auto& [name, record] : m_fonts)
    makeFont(name, record);
}

void aGraphServer::dropTextCache() {
  // A text drawn earlier in the frame may still wait in the sprite batch.
  if (m_sprite)
    for (const auto& [key, text] : m_textCache)
      m_sprite->flushTexture(text.texture.get());
  m_textCache.clear();
}

// The text cache is keyed by font address, so it goes before the fonts: a new font at an old
// address would otherwise get the old one's textures. The records stay for createDeviceObjects,
// and the users' pointers become null so that drawText skips them meanwhile.
void aGraphServer::releaseFonts() {
  dropTextCache();
  for (auto& [name, record] : m_fonts) {
    record.font.reset();
    if (record.out)
      *record.out = nullptr;
  }
}

// When no font can be opened the user's pointer becomes null and drawText draws nothing with it;
// the record stays and is tried again at the next reset.
void aGraphServer::makeFont(const std::string& name, FontRecord& record) {
  record.font = platform::TrueTypeFont::open(record.description.faceName, std::abs(record.description.height),
                                             record.description.weight >= 600);
  if (!record.font)
    a_log("aGraphServer. Font '%s' creation failed (%s)", name.c_str(), "no such font");
  if (record.out)
    *record.out = record.font.get();
}

// out is kept in the record and written again at each reset and at deletion, so the pointer it
// refers to must outlive the record. A name already taken is refused and leaves out unwritten.
void aGraphServer::createFont(const std::string& name, const aFontDescription* description,
                              platform::TrueTypeFont** out) {
  if (m_fonts.count(name)) {
    a_log("aGraphServer. Font with name '%s' already exists", name.c_str());
    return;
  }
  FontRecord& record = m_fonts[name];
  if (description)
    record.description = *description;
  record.out = out;
  makeFont(name, record);
}

void aGraphServer::deleteFont(const std::string& name) {
  const auto found = m_fonts.find(name);
  if (found == m_fonts.end()) {
    a_log("aGraphServer::deleteFont. Font '%s' not exists", name.c_str());
    return;
  }
  // The cached texts of all fonts are dropped, not just this one's, and before the font is
  // destroyed, as their keys hold its address.
  dropTextCache();
  if (found->second.out)
    *found->second.out = nullptr;
  m_fonts.erase(found);
}

// Frame --------------------------------------------------------------------------------

void aGraphServer::fullClip() { setClipRect(aRect(0, 0, m_gameWidth, m_gameHeight)); }

// True means that the scene is open and endScene must follow. A lost device refuses the frame; one
// that needs a reset is reset here and this frame is skipped, so drawing can resume with a later
// call.
bool aGraphServer::beginScene() {
  if (m_sceneOpen) {
    a_log("aGraphServer::beginScene() - previous scene not finished");
    return false;
  }
  if (!m_device)
    return false;
  switch (m_device->state()) {
  case platform::DeviceState::Lost:
    a_log("aGraphServer::beginScene() - D3DERR_DEVICELOST");
    return false;
  case platform::DeviceState::NeedsReset:
    a_log("aGraphServer::beginScene() - D3DERR_DEVICENOTRESET");
    platform::desktopMode(m_desktopMode);
    resetDevice();
    return false;
  case platform::DeviceState::Ok:
    break;
  }
  // A frame nobody reads or sees is not drawn when it starts from a clear. One drawn without
  // a clear is drawn over the last frame, so those are drawn (after an undrawn frame the
  // first of them still lacks what that frame would have left).
  m_device->setDrawing(!m_framesUnread || m_clearColor == 0 || m_device->showsFrames());
  // The clear is meant for the whole game area, so the caller's clip is set aside and put back
  // once the batch has begun. A clear colour of 0 means no clear.
  const aRect kept = m_clipRect;
  fullClip();
  if (m_clearColor != 0)
    m_device->clear(m_clearColor);
  m_sprite->begin();
  setClipRect(kept);

  std::fill(std::begin(m_globalColor), std::end(m_globalColor), 255);
  // The sprite's begin puts the texture stage back to modulate; the alpha part is sent
  // again because the remembered mode says additive.
  aDrawState fresh = m_effective;
  fresh.colourOp = COLOROP_MODULATE;
  m_effective = fresh;
  m_sprite->setState(m_effective);
  m_blendMode = BLEND_ADDITIVE;
  setBlendMode(BLEND_ALPHA);
  // Set to false first, or setLinearFiltering could see no change and return without sending the
  // state.
  m_effective.linear = false;
  setLinearFiltering(true);
  m_sceneOpen = true;
  return true;
}

void aGraphServer::endScene() {
  if (!m_sceneOpen) {
    a_log("aGraphServer::endScene() - scene not started");
    return;
  }
  // The cursor and the frame rate come last, above the scene, free of the game's clip and global
  // colour.
  fullClip();
  std::fill(std::begin(m_globalColor), std::end(m_globalColor), 255);
  const bool cursorShown = m_cursor && m_cursor->isShown();
  if (cursorShown)
    m_cursor->draw();
  if (m_systemFont && m_showFps)
    drawFrameRate();
  m_sprite->end();
  m_device->present();

  double now = 0.0;
  // The first frame only starts the timer; it has no earlier frame end to be measured from, so it
  // does not count towards the rate.
  if (m_firstFrame) {
    m_firstFrame = false;
    m_frameTimer.reset();
  } else {
    now = m_frameTimer.getTime();
    updateFrameRate(now);
  }
  if (cursorShown)
    m_cursor->advance(static_cast<float>(now - m_previousFrameEnd));
  m_previousFrameEnd = now;
  m_sceneOpen = false;
}

void aGraphServer::updateFrameRate(double now) {
  // The rate is the number of frames over their summed time, renewed once more than 0.3 s have
  // passed: 20 frames in 0.32 s give 62.5. The average logged at destruction is a mean of these
  // readings, not of single frames.
  ++m_framesCounted;
  m_timeSummed += now - m_previousFrameEnd;
  if (now - m_lastMeasure <= kFpsMeasureSeconds)
    return;
  m_currentFps = m_timeSummed > 0.0 ? static_cast<float>(m_framesCounted / m_timeSummed) : 0.f;
  ++m_fpsSamples;
  m_fpsSum += m_currentFps;
  m_framesCounted = 0;
  m_timeSummed = 0.0;
  m_lastMeasure = now;
}

void aGraphServer::drawFrameRate() {
  drawText(m_systemFont, a_format("fps: %4.1f", m_currentFps), aRect(m_fpsX, m_fpsY, kFpsBoxWidth, kFpsBoxHeight),
           0xFFFFFFFF, false);
}

// Renders a text once and reuses its texture while font and string stay the same. A text that
// cannot be rendered gives null and is not remembered. The result points into the cache and is
// valid only until the cache is next dropped, so callers use it at once and do not keep it.
const aGraphServer::TextTexture* aGraphServer::textTexture(const platform::TrueTypeFont* font,
                                                           const std::string& utf8) {
  const auto key = std::make_pair(font, utf8);
  if (const auto found = m_textCache.find(key); found != m_textCache.end())
    return &found->second;
  platform::TextPixels pixels;
  if (!font->render(utf8, pixels))
    return nullptr;
  // A 17th text empties the whole cache. This comes after the rendering, so a failed text costs no
  // cached ones.
  if (m_textCache.size() >= kTextCacheSize)
    dropTextCache();
  TextTexture& entry = m_textCache[key];
  entry.texture = m_device->createTexture(pixels.width, pixels.height);
  std::copy(pixels.argb.begin(), pixels.argb.end(), entry.texture->pixels());
  entry.texture->upload();
  entry.width = pixels.width;
  entry.height = pixels.height;
  return &entry;
}

void aGraphServer::drawText(const platform::TrueTypeFont* font, const std::string& utf8, const aRect& box,
                            std::uint32_t argb, bool centred) {
  if (!font || !m_device)
    return;
  const TextTexture* text = textTexture(font, utf8);
  if (!text)
    return;
  // Text larger than the box is cut off at the right and bottom, not scaled. Centring is
  // horizontal only: a text 100 wide in a box 799 wide starts 349 from its left edge.
  const int width = std::min<int>(text->width, box.width), height = std::min<int>(text->height, box.height);
  const int x = centred ? box.x + (box.width - width) / 2 : box.x;
  // Text is drawn as the font service drew it: alpha-blended and modulated, unfiltered.
  const aDrawState kept = m_sprite->state();
  m_sprite->setState(aDrawState{BLEND_ALPHA, COLOROP_MODULATE, false});
  m_sprite->draw(text->texture.get(), aRect(0, 0, width, height), 1.f, 1.f, 0.f, 0.f, 0.f, static_cast<float>(x),
                 static_cast<float>(box.y), argb);
  // Only the batch's state was changed, not m_effective, so putting it back is enough for the next
  // image to be drawn as before.
  m_sprite->setState(kept);
}

// State --------------------------------------------------------------------------------

void aGraphServer::setBlendMode(std::int32_t mode) {
  // m_effective keeps the last valid value of each part, while m_blendMode keeps the request as
  // given for the next comparison. A part out of range thus leaves the effective one as it was.
  const BlendChange change = blendChange(m_blendMode, mode);
  if (change.alphaPart >= 0)
    m_effective.alphaPart = change.alphaPart;
  if (change.colourOp >= 0)
    m_effective.colourOp = change.colourOp;
  if (m_sprite)
    m_sprite->setState(m_effective);
  m_blendMode = mode;
}

void aGraphServer::setLinearFiltering(bool linear) {
  if (linear == m_effective.linear)
    return;
  m_effective.linear = linear;
  if (m_sprite)
    m_sprite->setState(m_effective);
}

// Images still in the batch belong to the old clip, so they are flushed before the device gets the
// new one.
void aGraphServer::setClipRect(const aRect& clip) {
  if (m_sprite)
    m_sprite->flush();
  m_clipRect = clip;
  if (m_device)
    m_device->setClip({clip.x, clip.y, clip.width, clip.height});
}

void aGraphServer::setColor(float red, float green, float blue, float alpha) {
  // Alpha comes first to match the bytes of an ARGB value from the top down, as applyGlobalColor
  // reads them. Values are clamped to 0 to 1 and truncated: 0.5 becomes 127.
  const float values[4] = {alpha, red, green, blue};
  for (int i = 0; i < 4; ++i)
    m_globalColor[i] = static_cast<int>(a_clampFloat(values[i], 0.f, 1.f) * 255.f);
}

std::uint32_t aGraphServer::applyGlobalColor(std::uint32_t argb) const {
  std::uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    const int shift = 24 - 8 * i;
    const std::uint32_t channel = (argb >> shift) & 0xFF;
    // A global value of 255 leaves the channel unchanged; smaller ones scale it, rounding down:
    // 128 under 127 gives 16256 / 255 = 63.
    result |= (channel * static_cast<std::uint32_t>(m_globalColor[i]) / 255) << shift;
  }
  return result;
}

// Window requests and screenshots ------------------------------------------------------

void aGraphServer::minimizeWindow() {
  if (m_device)
    m_device->minimize();
}

void aGraphServer::restoreWindow() {
  if (m_device)
    m_device->restoreAndRaise();
}

bool aGraphServer::setWindowIcon(const std::string& path) {
  if (!m_device)
    return false;
  const aFile file(path);
  platform::DecodedImage decoded;
  std::string error;
  if (!platform::decodeImage(file.getData(), file.getSize(), path, kMaxIconSide, decoded, error)) {
    a_log("aGraphServer. Window icon '%s' not set (%s)", path.c_str(), error.c_str());
    return false;
  }
  if (!m_device->setIcon(decoded.width, decoded.height, decoded.argb.data())) {
    a_log("aGraphServer. Window icon '%s' not set (%s)", path.c_str(), platform::videoError().c_str());
    return false;
  }
  return true;
}

void aGraphServer::showSystemCursor(bool visible, platform::SystemCursor cursor) {
  platform::showSystemCursor(visible, cursor);
}

void aGraphServer::saveScreenshot(const std::string& folder, const std::string& prefix) {
  aFileServer* files = aFileServer::getInstance();
  std::string mangled = files ? files->manglePath(folder) : folder;
  if (!file_isDirectory(mangled)) {
    if (files)
      files->makeDir(mangled);
    else
      platform::makeFolders(mangled);
  }
  // The pattern puts its own separator between folder and name.
  if (!mangled.empty() && (mangled.back() == '/' || mangled.back() == '\\'))
    mangled.pop_back();
  std::string name;
  // Takes the first free number, padded to three digits: 000, 001, and 1000 after 999. The search
  // starts at 0 in each call, so gaps left by deleted pictures are filled again.
  for (int number = 0; number < kMaxScreenshotNumber; ++number) {
    name = a_format("%s/%s%03d.bmp", mangled.c_str(), prefix.c_str(), number);
    if (!file_exists(name))
      break;
  }
  bool saved = false;
  std::vector<std::uint32_t> pixels;
  // When all numbers are taken the loop ends on an existing name; testing it again keeps that
  // picture from being overwritten.
  if (m_device && !file_exists(name) && m_device->readTarget(pixels)) {
    const std::vector<std::uint8_t> bytes = encodeBmp24(m_gameWidth, m_gameHeight, pixels.data());
    saved = file_write(name, bytes.data(), bytes.size());
  }
  a_log(saved ? "Screenshot saved: %s" : "Screenshot save failed: %s", name.c_str());
}
