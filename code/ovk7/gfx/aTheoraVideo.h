#pragma once
// An Ogg Theora video played frame by frame into a texture and drawn like an image. The
// caller advances it by the frame time and draws it, on the main thread; at most one
// frame is decoded per update, so a slow frame rate slows the video down.
#include "gfx/aTheoraDecoder.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <string>

class aTheoraVideo : public aCriticalSection {
public:
  aTheoraVideo();
  // Closes the file and frees the decoder and the texture.
  ~aTheoraVideo() override;

  // Plays the first Theora stream of the file (engine path; a member of an archive plays
  // from its extracted copy). The texture is made anew at the picture size, blank until
  // the first frame the decoder makes (the first update decodes at once). False when the file is missing or cannot be
  // opened ("File open error!") or holds no readable Theora stream (no message).
  bool open(const std::string& name, bool loop);
  // Adds the time (seconds); when a frame's time has come, decodes one frame into the
  // texture and keeps only the time beyond whole frames; a packet the decoder refuses
  // leaves the texture as it was. Nothing while no file is open.
  // A looping video starts over at its end within the same update.
  void update(float dt);
  // The whole picture at (x, y) without a source rectangle, else that part of it; the
  // other arguments as images take them.
  void draw(float x, float y, std::uint32_t argb = 0xFFFFFFFF, const aRect* source = nullptr,
            const aVector2* scale = nullptr, float angle = 0.f, const aVector2* centre = nullptr);
  // False once a video without loop has ended (its last frame stays in the texture) or
  // when none was opened.
  bool isOpen() const { return m_decoder.isOpen(); }
  // The picture size of the stream.
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }

private:
  void copyFrameToTexture();

  aTheoraDecoder m_decoder;
  bool m_loop = false;
  aImage m_texture; // blank, the picture's size
  int m_width = 0, m_height = 0;
  float m_frameTime = 0.f;
  float m_clock = 0.f;
};
