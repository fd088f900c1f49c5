#include "platform/RenderDevice.h"

#include "platform/SdlInternal.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace platform {

// What a texture needs of its device; cleared when the device goes first.
struct DeviceLink {
  SDL_Renderer* renderer = nullptr;
};

struct Texture::Impl {
  std::shared_ptr<DeviceLink> device;
  int width = 0, height = 0;
  PixelBuffer pixels;
  SDL_Texture* colour = nullptr;
  SDL_Texture* mask = nullptr;
  bool maskStale = true;
  // Whether every pixel of the renderer's copy is opaque (what was last uploaded, not what
  // the CPU copy holds now): drawn with alpha blending and opaque colours, such a texture
  // hides all under it and is drawn as a plain copy, which a renderer that draws on the CPU
  // does several times faster, with the same pixels.
  bool opaque = false;
  // Registration in the device's list, so a reset can re-make the texture.
  std::vector<Texture::Impl*>* registry = nullptr;

  ~Impl() {
    release();
    if (registry)
      registry->erase(std::remove(registry->begin(), registry->end(), this), registry->end());
  }

  void release() {
    if (colour && device->renderer)
      SDL_DestroyTexture(colour);
    if (mask && device->renderer)
      SDL_DestroyTexture(mask);
    colour = mask = nullptr;
    maskStale = true;
  }

  bool make() {
    release();
    if (!device->renderer)
      return false;
    colour = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!colour)
      return false;
    SDL_UpdateTexture(colour, nullptr, pixels.data(), width * 4);
    opaque = allOpaque(SDL_Rect{0, 0, width, height});
    return true;
  }

  void upload(const SDL_Rect& area) {
    maskStale = true;
    if (!colour)
      return;
    const std::uint32_t* first = pixels.data() + static_cast<std::size_t>(area.y) * width + area.x;
    SDL_UpdateTexture(colour, &area, first, width * 4);
    // Pixels outside a partial upload may differ from the renderer's copy: only what was
    // uploaded is looked at, so such an upload can keep the texture opaque but never make it so.
    const bool whole = area.x == 0 && area.y == 0 && area.w == width && area.h == height;
    opaque = (whole || opaque) && allOpaque(area);
  }

  bool allOpaque(const SDL_Rect& area) const {
    for (int y = area.y; y < area.y + area.h; ++y) {
      // The alpha of all the row's pixels ANDed, a row at a time: a loop without an early way
      // out runs many pixels a step, where looking pixel by pixel ran one.
      const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
      std::uint32_t alpha = 0xFF000000u;
      for (int x = area.x; x < area.x + area.w; ++x)
        alpha &= row[x];
      if (alpha < 0xFF000000u)
        return false;
    }
    return true;
  }

  // The white picture with the texture's alpha, made when first asked for after a change.
  SDL_Texture* alphaMask() {
    if (!device->renderer || !colour)
      return nullptr;
    if (!mask)
      mask = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (mask && maskStale) {
      std::vector<std::uint32_t> white(pixels.size());
      std::transform(pixels.begin(), pixels.end(), white.begin(),
                     [](std::uint32_t argb) { return argb | 0x00FFFFFFu; });
      SDL_UpdateTexture(mask, nullptr, white.data(), width * 4);
      maskStale = false;
    }
    return mask;
  }
};

Texture::Texture(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Texture::~Texture() = default;
int Texture::width() const { return m_impl->width; }
int Texture::height() const { return m_impl->height; }
std::uint32_t* Texture::pixels() { return m_impl->pixels.data(); }
const std::uint32_t* Texture::pixels() const { return m_impl->pixels.data(); }
void Texture::upload() { m_impl->upload(SDL_Rect{0, 0, m_impl->width, m_impl->height}); }

void Texture::upload(const ScreenArea& area) {
  SDL_Rect whole{0, 0, m_impl->width, m_impl->height}, wanted{area.x, area.y, area.width, area.height}, part{};
  if (SDL_IntersectRect(&whole, &wanted, &part))
    m_impl->upload(part);
}

namespace {

// The order of preference; the first renderer that can be made wins.
constexpr const char* kRendererOrder[] = {"opengles2", "opengl", "software"};

int driverIndex(const char* name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
      return i;
  }
  return -1;
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  if (const char* wanted = std::getenv("SDL_RENDER_DRIVER"); wanted && *wanted)
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  for (const char* name : kRendererOrder) {
    const int index = driverIndex(name);
    if (index < 0)
      continue;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE))
      return renderer;
  }
  return nullptr;
}

// d - s * a on the colours; the target's alpha stays.
SDL_BlendMode subtractMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

bool opaqueColours(const Vertex* vertices, int count) {
  return std::all_of(vertices, vertices + count, [](const Vertex& vertex) { return vertex.a == 255; });
}

SDL_BlendMode toSdl(PixelBlend blend) {
  switch (blend) {
  case PixelBlend::Additive:
    return SDL_BLENDMODE_ADD;
  case PixelBlend::Subtract:
    return subtractMode();
  case PixelBlend::Alpha:
    break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Video drivers that show nothing: their renderers may report vsync, but no display paces
// their presents, and no one sees what they present.
constexpr const char* kDriversWithoutDisplay[] = {"offscreen", "dummy"};

bool videoDriverShows() {
  if (const char* driver = SDL_GetCurrentVideoDriver())
    for (const char* headless : kDriversWithoutDisplay)
      if (std::strcmp(driver, headless) == 0)
        return false;
  return true;
}

std::atomic<bool> g_showHeadlessFrames{false};

std::string renderDriverSetting() {
  const char* wanted = std::getenv("SDL_RENDER_DRIVER");
  return wanted ? wanted : "";
}

// The window, renderer and target of a device gone while reuse is on, and the video
// subsystem's start it holds.
struct SpareDevice {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  int gameWidth = 0, gameHeight = 0;
  std::string renderDriver; // the SDL_RENDER_DRIVER setting it was made under
  std::string name;
  bool subtract = false;
};

bool g_keepForReuse = false;
std::optional<SpareDevice> g_spare;

void dropSpare() {
  if (!g_spare)
    return;
  SDL_DestroyTexture(g_spare->target);
  SDL_DestroyRenderer(g_spare->renderer);
  SDL_DestroyWindow(g_spare->window);
  g_spare.reset();
  stopVideo();
}

} // namespace

struct RenderDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::shared_ptr<DeviceLink> link = std::make_shared<DeviceLink>();
  std::vector<Texture::Impl*> textures;
  int gameWidth = 0, gameHeight = 0;
  std::string name;
  bool subtract = false;
  bool fullscreen = false;
  ScreenArea clip;
  std::atomic<bool> resetReported{false};
  bool forcedLost = false;
  bool forcedReset = false;
  int simulatedOutputWidth = 0, simulatedOutputHeight = 0;
  std::string renderDriver;
  bool videoStarted = false;
  bool showsFrames = true;
  bool drawing = true;

  static int SDLCALL watchResets(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET)
      static_cast<Impl*>(self)->resetReported = true;
    return 0;
  }

  ~Impl() {
    SDL_DelEventWatch(&Impl::watchResets, this);
    for (Texture::Impl* texture : textures) {
      texture->release();
      texture->registry = nullptr;
    }
    link->renderer = nullptr;
    if (g_keepForReuse && !g_spare && window && renderer && target && videoStarted) {
      keepAsSpare();
      return;
    }
    if (target)
      SDL_DestroyTexture(target);
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (window) {
      if (sdl::gameWindow() == window)
        sdl::setGameWindow(nullptr);
      SDL_DestroyWindow(window);
    }
    if (videoStarted)
      stopVideo();
  }

  // Hands the window, renderer and target (and the video start) to the spare, the window back
  // in the state a new one starts in: hidden, not full screen, the mouse not held, none of
  // its events waiting.
  void keepAsSpare() {
    if (sdl::gameWindow() == window)
      sdl::setGameWindow(nullptr);
    SDL_SetWindowGrab(window, SDL_FALSE);
    SDL_SetWindowFullscreen(window, 0);
    SDL_RestoreWindow(window);
    SDL_HideWindow(window);
    SDL_FlushEvent(SDL_WINDOWEVENT);
    g_spare = SpareDevice{window, renderer, target, gameWidth, gameHeight, renderDriver, name, subtract};
  }

  bool takeSpare() {
    if (!g_spare || g_spare->gameWidth != gameWidth || g_spare->gameHeight != gameHeight ||
        g_spare->renderDriver != renderDriver) {
      dropSpare();
      return false;
    }
    window = g_spare->window;
    renderer = g_spare->renderer;
    target = g_spare->target;
    name = g_spare->name;
    subtract = g_spare->subtract;
    g_spare.reset();
    videoStarted = true;
    // The target as a new one starts: transparent black.
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    applyClip();
    return true;
  }

  bool makeTarget() {
    if (target)
      SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, gameWidth, gameHeight);
    if (!target)
      return false;
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer, target);
    applyClip();
    return true;
  }

  void applyClip() {
    SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer, &rect);
  }

  bool probeSubtract() {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const bool ok = probe && SDL_SetTextureBlendMode(probe, subtractMode()) == 0 &&
                    SDL_SetRenderDrawBlendMode(renderer, subtractMode()) == 0;
    if (probe)
      SDL_DestroyTexture(probe);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return ok;
  }
};

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::create(const std::string& title, int gameWidth, int gameHeight,
                                                   const WindowPlacement& placement, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->gameWidth = gameWidth;
  impl->gameHeight = gameHeight;
  impl->clip = {0, 0, gameWidth, gameHeight};
  impl->renderDriver = renderDriverSetting();
  if (impl->takeSpare()) {
    SDL_SetWindowTitle(impl->window, title.c_str());
  } else {
    if (!startVideo()) {
      error = SDL_GetError();
      return nullptr;
    }
    impl->videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    impl->window = SDL_CreateWindow(title.c_str(), placement.client.x, placement.client.y,
                                    std::max(1, placement.client.width), std::max(1, placement.client.height),
                                    SDL_WINDOW_HIDDEN);
    if (!impl->window) {
      error = SDL_GetError();
      return nullptr;
    }
    impl->renderer = makeRenderer(impl->window);
    if (!impl->renderer) {
      error = SDL_GetError();
      return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->name = info.name ? info.name : "";
    impl->subtract = impl->probeSubtract();
    if (!impl->makeTarget()) {
      error = SDL_GetError();
      return nullptr;
    }
  }
  impl->showsFrames = videoDriverShows() || g_showHeadlessFrames;
  impl->link->renderer = impl->renderer;
  SDL_AddEventWatch(&Impl::watchResets, impl.get());
  sdl::setGameWindow(impl->window);
  std::unique_ptr<RenderDevice> device(new RenderDevice(std::move(impl)));
  device->place(placement);
  return device;
}

const std::string& RenderDevice::rendererName() const { return m_impl->name; }
bool RenderDevice::showsFrames() const { return m_impl->showsFrames; }
void RenderDevice::showHeadlessFrames(bool show) { g_showHeadlessFrames = show; }

void RenderDevice::keepForReuse(bool keep) {
  static const bool dropAtExit = [] { return std::atexit(dropSpare) == 0; }();
  (void)dropAtExit;
  g_keepForReuse = keep;
  if (!keep)
    dropSpare();
}

void RenderDevice::setDrawing(bool on) { m_impl->drawing = on; }
bool RenderDevice::subtractSupported() const { return m_impl->subtract; }
void RenderDevice::maxTextureSize(int& width, int& height) const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_impl->renderer, &info);
  width = info.max_texture_width;
  height = info.max_texture_height;
}

RendererInfo RenderDevice::rendererInfo() const {
  RendererInfo result;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_impl->renderer, &info) != 0)
    return result;
  result.name = info.name ? info.name : "";
  result.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  result.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  result.presentVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  result.targetTexture = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  result.maxTextureWidth = info.max_texture_width;
  result.maxTextureHeight = info.max_texture_height;
  for (Uint32 i = 0; i < info.num_texture_formats && i < SDL_arraysize(info.texture_formats); ++i)
    result.textureFormats.emplace_back(SDL_GetPixelFormatName(info.texture_formats[i]));
  return result;
}

int RenderDevice::gameWidth() const { return m_impl->gameWidth; }
int RenderDevice::gameHeight() const { return m_impl->gameHeight; }

void RenderDevice::place(const WindowPlacement& placement) {
  SDL_Window* window = m_impl->window;
  m_impl->fullscreen = placement.fullscreen;
  if (placement.fullscreen) {
    // Full screen asks the window manager to cover the display. A desktop without one (a
    // kiosk, a bare X server) never answers, and the window would keep its size while the
    // renderer believes it covers the display: so it is first given the display's place
    // itself, which such a desktop grants at once.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0 && bounds.w > 0 &&
        bounds.h > 0 && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
      SDL_SetWindowPosition(window, bounds.x, bounds.y);
      SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, std::max(1, placement.client.width), std::max(1, placement.client.height));
    SDL_SetWindowPosition(window, placement.client.x, placement.client.y);
  }
  SDL_RenderSetVSync(m_impl->renderer, placement.vsync ? 1 : 0);
}

void RenderDevice::show() {
  SDL_ShowWindow(m_impl->window);
  SDL_RaiseWindow(m_impl->window);
}

void RenderDevice::minimize() { SDL_MinimizeWindow(m_impl->window); }

void RenderDevice::restoreAndRaise() {
  SDL_RestoreWindow(m_impl->window);
  SDL_RaiseWindow(m_impl->window);
}

void RenderDevice::clientSize(int& width, int& height) const {
  width = height = 0;
  SDL_GetWindowSize(m_impl->window, &width, &height);
}

void RenderDevice::setTitle(const std::string& title) { SDL_SetWindowTitle(m_impl->window, title.c_str()); }

bool RenderDevice::setIcon(int width, int height, const std::uint32_t* argb) {
  if (width <= 0 || height <= 0 || !argb)
    return false;
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon)
    return false;
  SDL_SetWindowIcon(m_impl->window, icon);
  SDL_FreeSurface(icon);
  return true;
}

WindowBorders RenderDevice::borders() const {
  WindowBorders result;
  if (SDL_GetWindowBordersSize(m_impl->window, &result.top, &result.left, &result.bottom, &result.right) != 0)
    return {};
  return result;
}

void RenderDevice::outputSize(int& width, int& height) const {
  Impl& d = *m_impl;
  width = height = 0;
  if (d.simulatedOutputWidth > 0 && d.simulatedOutputHeight > 0) {
    width = d.simulatedOutputWidth;
    height = d.simulatedOutputHeight;
    return;
  }
  // While the game-size target is bound the renderer reports the target's size: the window's
  // drawing surface is asked with the target set aside.
  SDL_Texture* bound = SDL_GetRenderTarget(d.renderer);
  if (bound)
    SDL_SetRenderTarget(d.renderer, nullptr);
  SDL_GetRendererOutputSize(d.renderer, &width, &height);
  if (bound) {
    SDL_SetRenderTarget(d.renderer, bound);
    d.applyClip();
  }
}

void RenderDevice::simulateOutputSize(int width, int height) {
  m_impl->simulatedOutputWidth = std::max(0, width);
  m_impl->simulatedOutputHeight = std::max(0, height);
}

int RenderDevice::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(m_impl->window));
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

bool RenderDevice::presentWaitsForDisplay() const {
  if (!videoDriverShows())
    return false;
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

DeviceState RenderDevice::state() const {
  if (m_impl->forcedLost)
    return DeviceState::Lost;
  if (m_impl->fullscreen && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_MINIMIZED))
    return DeviceState::Lost;
  if (m_impl->forcedReset || m_impl->resetReported)
    return DeviceState::NeedsReset;
  return DeviceState::Ok;
}

void RenderDevice::simulateState(DeviceState state) {
  m_impl->forcedLost = state == DeviceState::Lost;
  m_impl->forcedReset = state == DeviceState::NeedsReset;
}

bool RenderDevice::reset() {
  m_impl->resetReported = false;
  m_impl->forcedReset = false;
  bool ok = m_impl->makeTarget();
  for (Texture::Impl* texture : m_impl->textures)
    ok = texture->make() && ok;
  return ok;
}

void RenderDevice::setClip(const ScreenArea& clip) {
  m_impl->clip = clip;
  m_impl->applyClip();
}

void RenderDevice::clear(std::uint32_t argb) {
  if (!m_impl->drawing)
    return;
  SDL_SetRenderDrawColor(m_impl->renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
  SDL_RenderClear(m_impl->renderer);
}

void RenderDevice::drawTriangles(Texture* texture, TextureView view, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount, PixelBlend blend, bool linear) {
  if (!m_impl->drawing || vertexCount <= 0 || m_impl->clip.width <= 0 || m_impl->clip.height <= 0)
    return;
  if (blend == PixelBlend::Subtract && !m_impl->subtract)
    return;
  SDL_Texture* sdlTexture = nullptr;
  // An opaque source hides what it is drawn over: a copy gives the same pixels as blending.
  bool covers = blend == PixelBlend::Alpha && opaqueColours(vertices, vertexCount);
  if (texture) {
    Texture::Impl& t = *texture->m_impl;
    sdlTexture = view == TextureView::AlphaMask ? t.alphaMask() : t.colour;
    if (!sdlTexture)
      return;
    covers = covers && view == TextureView::Colour && t.opaque;
    SDL_SetTextureBlendMode(sdlTexture, covers ? SDL_BLENDMODE_NONE : toSdl(blend));
    SDL_SetTextureScaleMode(sdlTexture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  } else {
    SDL_SetRenderDrawBlendMode(m_impl->renderer, covers ? SDL_BLENDMODE_NONE : toSdl(blend));
  }
  const int stride = static_cast<int>(sizeof(Vertex));
  SDL_RenderGeometryRaw(m_impl->renderer, sdlTexture, &vertices->x, stride,
                        reinterpret_cast<const SDL_Color*>(&vertices->r), stride, sdlTexture ? &vertices->u : nullptr,
                        stride, vertexCount, indices, indexCount, indices ? static_cast<int>(sizeof(int)) : 0);
}

void RenderDevice::present() {
  Impl& d = *m_impl;
  if (!d.drawing)
    return;
  SDL_SetRenderTarget(d.renderer, nullptr);
  // On a driver that shows nothing the frame ends without the copy into the window nobody
  // sees.
  if (d.showsFrames) {
    SDL_RenderSetClipRect(d.renderer, nullptr);
    int outWidth = 0, outHeight = 0;
    outputSize(outWidth, outHeight);
    const ScreenArea picture = letterbox(d.gameWidth, d.gameHeight, outWidth, outHeight);
    // Only bars around the picture need clearing; a picture shown at its own size needs no
    // filtering. Both spare a pass over every pixel on renderers that draw on the CPU.
    if (picture.x > 0 || picture.y > 0 || picture.width < outWidth || picture.height < outHeight) {
      SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
      SDL_RenderClear(d.renderer);
    }
    const bool unscaled = picture.width == d.gameWidth && picture.height == d.gameHeight;
    SDL_SetTextureScaleMode(d.target, unscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect shown{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(d.renderer, d.target, nullptr, &shown);
  }
  SDL_RenderPresent(d.renderer);
  SDL_SetRenderTarget(d.renderer, d.target);
  d.applyClip();
}

bool RenderDevice::readTarget(std::vector<std::uint32_t>& argb) {
  Impl& d = *m_impl;
  argb.assign(static_cast<std::size_t>(d.gameWidth) * d.gameHeight, 0);
  SDL_RenderSetClipRect(d.renderer, nullptr);
  const bool ok = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), d.gameWidth * 4) == 0;
  d.applyClip();
  return ok;
}

std::unique_ptr<Texture> RenderDevice::createTexture(int width, int height) {
  PixelBuffer cleared(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)), 0);
  return createTexture(width, height, std::move(cleared));
}

std::unique_ptr<Texture> RenderDevice::createTexture(int width, int height, PixelBuffer&& pixels) {
  auto impl = std::make_unique<Texture::Impl>();
  impl->device = m_impl->link;
  impl->width = std::max(0, width);
  impl->height = std::max(0, height);
  impl->pixels = std::move(pixels);
  // A copy of another size would be read past its end.
  impl->pixels.resize(static_cast<std::size_t>(impl->width) * impl->height, 0);
  impl->make();
  impl->registry = &m_impl->textures;
  m_impl->textures.push_back(impl.get());
  return std::unique_ptr<Texture>(new Texture(std::move(impl)));
}

} // namespace platform
