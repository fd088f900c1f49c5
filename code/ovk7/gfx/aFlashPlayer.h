#pragma once
// A Flash movie (a cut-scene under "flash:") played into a texture and drawn like an
// image. No Flash runtime exists here: the movie's stand-in video plays in its place
// (aFlashVideoBackend), with the control's frame and play operations. The texture is
// refilled only when the frame number changes. The host forwards no input. Every live
// player is paused and resumed together when the application loses and regains focus
// (pauseAll). Main thread only.
#include "gfx/aFlashVideoBackend.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFlashPlayer {
public:
  // Logs "aFlashPlayer. Error, aApplication object not created!" or "aFlashPlayer. Error,
  // aGraphServer object not created!" when either is missing, and goes on; joins the live set.
  aFlashPlayer();
  // Leaves the live set.
  ~aFlashPlayer();
  aFlashPlayer(const aFlashPlayer&) = delete;
  aFlashPlayer& operator=(const aFlashPlayer&) = delete;

  // Loads the movie (engine path), goes to frame 0 and makes the buffers for the movie
  // area. False when the movie cannot be found or has no frames.
  bool loadMovie(const std::string& path, int width, int height);
  // The movie area; the frame buffer and the texture follow (the texture is kept while
  // it is larger than the area in both directions). A buffer that cannot be made logs
  // "Flashplayer:Failed create bitmap buffer %ix%i" or "Flashplayer:Failed create empty
  // texture %ix%i" and the player draws nothing.
  void resize(int width, int height);
  // Refreshes the texture when the movie's frame differs from the one this player drew
  // last, then draws the source part (required) as images are drawn.
  void draw(float x, float y, const aRect& source, std::uint32_t argb = 0xFFFFFFFF, const aVector2* scale = nullptr,
            float angle = 0.f, const aVector2* centre = nullptr);

  // Plays and clears every pending pause.
  void play();
  // Nested: the first pause stops the movie, the resume that balances the last pause
  // plays it; a resume without a pause does nothing.
  void setPause(bool pause);
  // setPause on every live player.
  static void pauseAll(bool pause);
  bool isPlaying();
  void setLoop(bool loop);
  void gotoAndPlay(int frame);
  // -1 without a movie.
  int getCurrentFrame();
  // 0 without a movie.
  int getTotalFrames() const;

  // The movie area.
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  int getPauseCount() const { return m_pauseCount; }
  // 32-bit frames; in a 16-bit display mode the frames are cut to X1R5G5B5.
  bool isTrueColor() const { return m_trueColor; }

private:
  void refreshTexture();

  std::unique_ptr<aFlashVideoBackend> m_movie;
  std::vector<std::uint32_t> m_bits; // the rendered frame, m_width x m_height
  bool m_trueColor = true;
  aImage m_texture; // blank; may be larger than the movie area
  int m_width = 0, m_height = 0;
  int m_pauseCount = 0;
  // The frame number this player drew last; -1 after a movie is loaded.
  int m_lastDrawnFrame = -1;
};
