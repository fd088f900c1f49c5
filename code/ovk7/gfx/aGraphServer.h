#pragma once
// The one drawing service of the process. It owns the game window, the render device
// and the game-size render target (presented scaled into the window), opens and closes
// every frame, holds the render state all drawing shares (blend mode, filtering, clip
// rectangle, clear colour, global colour), recovers after a device reset, switches
// between window and full screen, counts frames per second and saves screenshots.
// All drawing is in game pixels: x from the left, y downwards, whatever the window size.
#include "gfx/aSpriteBatch.h"
#include "kernel/aDisplay.h"
#include "kernel/aTimer.h"
#include "kernel/a_types.h"
#include "platform/Display.h"
#include "platform/RenderDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TrueTypeFont;
}

// A font asked of the graphics server.
struct aFontDescription {
  int height = 0;   // character height in pixels (the sign is ignored)
  int weight = 400; // 600 and above draw bold
  std::string faceName;
};

// The custom mouse cursor as the graphics server sees it: drawn over everything at the
// end of each frame while shown, then advanced by the frame's time.
class aCursorPainter {
public:
  virtual ~aCursorPainter() = default;
  virtual bool isShown() const = 0;
  // Draws the current frame at the mouse position less the hot spot, white, unscaled.
  virtual void draw() = 0;
  virtual void advance(float seconds) = 0;
};

// Something holding textures in a pixel format that depends on the colour depth; on a
// change of depth the graphics server releases and re-makes them.
class aTextureOwner {
public:
  virtual ~aTextureOwner() = default;
  // With destroyAll false, textures that cannot be made again (no file) are kept.
  virtual void releaseTextures(bool destroyAll) = 0;
  virtual void load() = 0;
};
// The image records, in the order they were made; their owners add and remove themselves.
std::vector<aTextureOwner*>& a_textureOwners();

class aGraphServer final : public aDisplay {
public:
  // Blend mode: bits 0-3 the alpha part, bits 8-11 the texture colour operation.
  enum : std::int32_t {
    BLEND_ALPHA = 0x0,
    BLEND_ADDITIVE = 0x1,
    COLOROP_MODULATE = 0x000,
    COLOROP_ADD = 0x100,
    COLOROP_SUBTRACT = 0x200,        // texture minus colour
    COLOROP_REVSUBTRACT = 0x300,     // colour minus texture
    COLOROP_SELECTDIFFUSE = 0x400,   // the colour, in the shape of the texture's alpha
  };

  // Error codes of a failed construction.
  static constexpr std::uint32_t kErrorNoVideo = 0x8A760001;
  static constexpr std::uint32_t kErrorNoDevice = 0x8A760003;

  // Makes the window, the device and the system font. Never throws: on failure the
  // reason is logged and getErrorCode() tells the code the shell ends start-up with.
  // A null title takes the application's name. The icon id and the multithreaded flag
  // are accepted for the callers' sake; neither changes anything here (the window's icon
  // is a picture file, setWindowIcon).
  aGraphServer(std::uint16_t width, std::uint16_t height, bool fullscreen, bool color32, const char* title,
               int iconId, bool vsync, bool multithreaded);
  ~aGraphServer() override;
  aGraphServer(const aGraphServer&) = delete;
  aGraphServer& operator=(const aGraphServer&) = delete;

  // The live graphics server, or null.
  static aGraphServer* getInstance() { return s_instance; }

  // 0 when the server was made, else kErrorNoVideo or kErrorNoDevice.
  std::uint32_t getErrorCode() const { return m_errorCode; }

  // A frame: beginScene true, drawing, endScene. False while the device is lost or was
  // just reset (the next frame draws).
  bool beginScene();
  void endScene();

  // Nothing when all three equal the current flags; otherwise the window and the device
  // are set up again (a change of colour depth re-makes the image records' textures).
  void setDisplayMode(bool fullscreen, bool color32, bool vsync);
  void setBlendMode(std::int32_t mode);
  void setLinearFiltering(bool linear);
  // A scissor in game pixels: it never moves the origin; an empty rectangle draws nothing.
  void setClipRect(const aRect& clip);
  // Global colour channels = truncate(value x 255), values clamped to 0..1.
  void setColor(float red, float green, float blue, float alpha);
  // Each channel of the colour multiplied by the global colour's and divided by 255.
  std::uint32_t applyGlobalColor(std::uint32_t argb) const;

  // The clear colour of beginScene; 0 leaves the target as it was.
  std::uint32_t getClearColor() const { return m_clearColor; }
  void setClearColor(std::uint32_t argb) { m_clearColor = argb; }

  // Named fonts: the server owns each font and writes it into *out (also after every
  // device reset), so the caller's variable must live until deleteFont.
  void createFont(const std::string& name, const aFontDescription* description, platform::TrueTypeFont** out);
  void deleteFont(const std::string& name);
  // Draws one line of text in the box (clipped to it), left and top aligned or centred.
  void drawText(const platform::TrueTypeFont* font, const std::string& utf8, const aRect& box, std::uint32_t argb,
                bool centred);

  // Always 0 here: the renderers report no video memory.
  int getVideoMemoryMB() const { return 0; }

  // The picture the desktop shows for the game window (task bar, window list): a picture
  // file read through the file server. A file that cannot be read or decoded is logged and
  // the window keeps the desktop's default icon.
  bool setWindowIcon(const std::string& path);

  // The application's cursor animation is drawn unless another painter is set; null
  // draws no cursor.
  void setCursorPainter(aCursorPainter* cursor) { m_cursor = cursor; }
  void setFrameRatePosition(std::int16_t x, std::int16_t y) {
    m_fpsX = x;
    m_fpsY = y;
  }
  void showFrameRate(bool show) { m_showFps = show; }
  float getCurrentFrameRate() const { return m_currentFps; }

  // What the application object asks (aDisplay).
  int getRefreshRate() const override { return m_refreshRate; }
  bool isFullscreen() const override { return m_fullscreen; }
  bool isVsync() const override { return m_vsync; }
  bool presentsWaitForDisplay() const override;
  bool rendererHasVsync() const override;
  // Nothing when already so; otherwise the window is switched, the device reset and the
  // window shown.
  void setFullscreen(bool fullscreen) override;
  int getGameWidth() const override { return m_gameWidth; }
  int getGameHeight() const override { return m_gameHeight; }
  // The window's real client size, read from it at each call: after a placement, after the
  // desktop resized the window, in desktop full screen. 0 without a window.
  int getClientWidth() const override;
  int getClientHeight() const override;
  // The picture's place as presented: fitted into the renderer's real output (the surface
  // the desktop gave the window, in pixels), then carried into the client area's units.
  platform::ScreenArea getGameViewport() const override;
  // Writes the game picture as a 24-bit BMP file "<folder>/<prefix><nnn>.bmp" with the
  // first number from 000 upwards whose file does not exist. The folder is made if missing.
  void saveScreenshot(const std::string& folder, const std::string& prefix) override;
  void setFramesUnread(bool unread) override { m_framesUnread = unread; }
  void minimizeWindow() override;
  void restoreWindow() override;
  void showSystemCursor(bool visible, platform::SystemCursor cursor) override;

  // Plain reads.
  platform::RenderDevice* getDevice() const { return m_device.get(); }
  aSpriteBatch* getSprite() const { return m_sprite.get(); }
  bool is32BitColor() const { return m_color32; }
  std::int32_t getBlendMode() const { return m_blendMode; }
  const aDrawState& getEffectiveState() const { return m_effective; }
  const aRect& getClipRect() const { return m_clipRect; }
  bool isSceneOpen() const { return m_sceneOpen; }

  // The rules, as pure functions.

  // What setBlendMode sends when going from the remembered mode to the requested one:
  // each part, or -1 when that part is not sent.
  struct BlendChange {
    int alphaPart = -1;
    int colourOp = -1;
  };
  static BlendChange blendChange(std::int32_t remembered, std::int32_t requested);

  // The full-screen modes of the game size: among them the last R5G6B5 and the last
  // X8R8G8B8 mode with the highest refresh rate; -1 (index) when there is none.
  struct FullscreenModes {
    int mode16 = -1;
    int mode32 = -1;
  };
  static FullscreenModes selectFullscreenModes(const std::vector<platform::DisplayMode>& modes, int gameWidth,
                                               int gameHeight);

  // The windowed placement: the client area is the game size, or scaled down uniformly
  // (truncated) when the framed window would not fit the work area; the framed window is
  // centred in the work area (halves rounded towards zero).
  struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0; // the framed window
    int clientWidth = 0, clientHeight = 0;
  };
  static WindowRect getWindowRect(int gameWidth, int gameHeight, const platform::ScreenArea& workArea,
                                  const platform::WindowBorders& frame);

  // A 24-bit BMP file of the pixels (ARGB, rows top-down).
  static std::vector<std::uint8_t> encodeBmp24(int width, int height, const std::uint32_t* argb);

private:
  struct FontRecord {
    aFontDescription description;
    platform::TrueTypeFont** out = nullptr;
    std::unique_ptr<platform::TrueTypeFont> font;
  };
  struct TextTexture {
    std::unique_ptr<platform::Texture> texture;
    int width = 0, height = 0;
  };

  bool createDevice(const std::string& title);
  void logAdapter(const platform::DisplayMode* desktop);
  void logCaps();
  platform::WindowPlacement placement();
  void resetDevice();
  void createDeviceObjects();
  void releaseFonts();
  void dropTextCache();
  void makeFont(const std::string& name, FontRecord& record);
  void showLoadingFrame();
  void drawFrameRate();
  void updateFrameRate(double now);
  void fullClip();
  const TextTexture* textTexture(const platform::TrueTypeFont* font, const std::string& utf8);

  std::int16_t m_fpsX = 0, m_fpsY = 0;
  bool m_showFps = false;
  bool m_sceneOpen = false;
  bool m_framesUnread = false;
  std::unique_ptr<platform::RenderDevice> m_device;
  std::unique_ptr<aSpriteBatch> m_sprite;
  platform::DisplayMode m_desktopMode;
  std::int32_t m_blendMode = 0;
  aDrawState m_effective;
  platform::TrueTypeFont* m_systemFont = nullptr;
  std::uint32_t m_clearColor = 0xFF000000;
  int m_refreshRate = 0;
  std::map<std::string, FontRecord> m_fonts;
  aRect m_clipRect;
  std::uint16_t m_gameWidth, m_gameHeight;
  bool m_fullscreen;
  bool m_color32;
  bool m_vsync;
  bool m_depthChanged = false;
  FullscreenModes m_modes;
  int m_globalColor[4] = {255, 255, 255, 255}; // alpha, red, green, blue
  aTimer m_frameTimer{false};
  float m_currentFps = 0.f;
  float m_fpsSum = 0.f;
  int m_fpsSamples = 0;
  // Frame-rate bookkeeping of endScene.
  bool m_firstFrame = true;
  int m_framesCounted = 0;
  double m_timeSummed = 0.0;
  double m_lastMeasure = 0.0;
  double m_previousFrameEnd = 0.0;
  std::unique_ptr<aCursorPainter> m_applicationCursor;
  aCursorPainter* m_cursor = nullptr;
  std::map<std::pair<const platform::TrueTypeFont*, std::string>, TextTexture> m_textCache;
  std::uint32_t m_errorCode = 0;
  bool m_videoStarted = false;
  static inline aGraphServer* s_instance = nullptr;
};
