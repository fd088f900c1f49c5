#pragma once
// The display and render backend: the game window (which it publishes as the game
// window the event and input code read), a renderer, the game-size render
// target that is presented scaled into the window, textures with CPU copies, and
// triangle submission with the blend modes the engine needs.
#include "platform/Display.h"
#include "platform/UninitialisedAllocator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class RenderDevice;

// One corner of a triangle: game pixels, colour bytes, texture coordinates 0..1.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// How a drawn pixel meets the target (s = source, d = target, a = source alpha).
enum class PixelBlend {
  Alpha,    // s * a + d * (1 - a)
  Additive, // s * a + d
  Subtract, // d - s * a, target alpha kept; only where subtractSupported()
};

// Which picture of a texture is drawn: its colours, or white with its alpha (the mask
// that lets the engine draw a plain colour in the shape of a picture).
enum class TextureView { Colour, AlphaMask };

enum class DeviceState {
  Ok,
  Lost,       // nothing can be drawn now; ask again later
  NeedsReset, // textures and the target were lost; reset() brings them back
};

// A texture whose pixels live in a CPU copy (32-bit ARGB, rows top-down). Edits to the
// copy show after upload(); after a device reset the texture is re-made from the copy.
// A texture may outlive its device; it then only keeps its copy.
class Texture {
public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const;
  int height() const;
  std::uint32_t* pixels();
  const std::uint32_t* pixels() const;
  // Sends the whole copy, or one area of it (clipped to the texture), to the device.
  void upload();
  void upload(const ScreenArea& area);

private:
  friend class RenderDevice;
  struct Impl;
  explicit Texture(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

// What the renderer reports of itself.
struct RendererInfo {
  std::string name;
  bool software = false;      // drawn by the processor
  bool accelerated = false;   // drawn by the graphics hardware
  bool presentVsync = false;  // presents wait for the display's refresh
  bool targetTexture = false; // can draw into textures
  int maxTextureWidth = 0, maxTextureHeight = 0; // 0 when the renderer names no limit
  std::vector<std::string> textureFormats;       // the pixel formats of its textures, by name
};

struct WindowPlacement {
  bool fullscreen = false; // covers the display in the desktop's own mode, never switching it
  ScreenArea client;   // windowed: where the client area goes on the desktop, and its size
  bool vsync = false;  // presents wait for the display's refresh
};

struct WindowBorders {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class RenderDevice {
public:
  // Makes the window (placed as given, not yet shown) and a renderer, trying OpenGL ES 2,
  // then OpenGL, then the software renderer (an SDL_RENDER_DRIVER setting in the
  // environment overrides the order), and the render target of the game size.
  // Null with the reason in error when that fails.
  static std::unique_ptr<RenderDevice> create(const std::string& title, int gameWidth, int gameHeight,
                                              const WindowPlacement& placement, std::string& error);
  ~RenderDevice();
  // While on, a device that goes keeps its window and renderer for the next device made with
  // the same game size and renderer setting, which takes them over cleared, hidden and placed
  // anew: a process that makes one device after another (a test program, a test a device)
  // makes the window and renderer once. Off by default; turning it off lets the kept ones go.
  // Devices are made and let go on one thread.
  static void keepForReuse(bool keep);
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  const std::string& rendererName() const;
  // False when the renderer has no PixelBlend::Subtract.
  bool subtractSupported() const;
  // The largest texture the renderer takes.
  void maxTextureSize(int& width, int& height) const;
  RendererInfo rendererInfo() const;
  int gameWidth() const;
  int gameHeight() const;

  // Window. place() switches between window and full screen and moves or resizes.
  void place(const WindowPlacement& placement);
  void show();
  void minimize();
  // Restores a minimised window and brings it in front of the others.
  void restoreAndRaise();
  // The client area in pixels.
  void clientSize(int& width, int& height) const;
  void setTitle(const std::string& title);
  // The picture the desktop shows for the window (32-bit ARGB, rows top-down); false when
  // the window system refuses it.
  bool setIcon(int width, int height, const std::uint32_t* argb);
  // The frame the window system adds around the client area; zero where unknown.
  WindowBorders borders() const;
  // The size in pixels of the window's drawing surface, as the renderer draws to it now (it
  // may differ from clientSize where the desktop counts the window in units of its own).
  void outputSize(int& width, int& height) const;
  // The refresh rate of the mode the window is shown in; 0 when unknown.
  int refreshRate() const;
  // True when presents wait for the display's refresh: vsync was asked for (place) and the
  // renderer gives it on a video driver that shows its frames (never offscreen or dummy).
  bool presentWaitsForDisplay() const;

  // Device state. Lost while the window is minimised in full screen; NeedsReset after
  // the system reported lost textures, until reset().
  DeviceState state() const;
  // Re-makes the render target and every texture from its CPU copy; true on success.
  bool reset();
  // Forces a state as if the system had reported it (drives the recovery paths in tests);
  // Ok clears a forced Lost.
  void simulateState(DeviceState state);
  // Forces the output size as if the desktop had given the window's drawing surface that
  // size (drives the placement paths in tests); 0 x 0 ends it.
  void simulateOutputSize(int width, int height);

  // Drawing into the game-size target. A clip of zero width or height draws nothing.
  void setClip(const ScreenArea& clip);
  void clear(std::uint32_t argb);
  // Indexed triangles; a null texture draws the vertex colours alone. Linear filtering
  // applies to textures drawn larger or smaller than their pixels.
  void drawTriangles(Texture* texture, TextureView view, const Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, PixelBlend blend, bool linear);
  // Shows the target scaled uniformly into the window, centred, black around it. On a video
  // driver that shows nothing (offscreen, dummy) the frame ends without that copy: nobody sees
  // the window, the target keeps the picture for readTarget, and a renderer that draws on the
  // CPU is spared a pass over the window's pixels.
  void present();
  // Whether presents copy the target into the window: always on a driver with a display, on a
  // driver that shows nothing only after showHeadlessFrames(true) (what a benchmark of shown
  // frames needs there). Decided when the device is created.
  bool showsFrames() const;
  static void showHeadlessFrames(bool show);
  // While off, clear, drawTriangles and present do nothing: the target keeps its last picture.
  // For frames nobody reads on a driver that shows nothing, which a renderer that draws on
  // the CPU would otherwise draw at the present's switch of target.
  void setDrawing(bool on);
  // The target's pixels as 32-bit ARGB, rows top-down; false on failure.
  bool readTarget(std::vector<std::uint32_t>& argb);

  // A texture of the size, its copy cleared to transparent black, already on the device.
  std::unique_ptr<Texture> createTexture(int width, int height);
  // A texture whose copy takes over the pixels (width x height of them), already on the device.
  std::unique_ptr<Texture> createTexture(int width, int height, PixelBuffer&& pixels);

private:
  struct Impl;
  explicit RenderDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

} // namespace platform
