#pragma once
// What plays a Flash movie here: no Flash runtime exists, so a Theora video named after
// the movie (NAME.ogv for NAME.swf, in the same folder or archive) plays in its place
// with the control's frame and play operations. Frames are numbered from 0; the movie
// moves on by the engine clock while it plays, as the control runs by its own timer, and
// catches up whenever it is asked about its frame.
#include "gfx/aTheoraDecoder.h"

#include <cstdint>
#include <string>

class aFlashVideoBackend {
public:
  // The engine path of the video that stands in for the movie.
  static std::string videoPathFor(const std::string& moviePath);

  // Opens the stand-in of the movie and counts its frames; afterwards it shows frame 0
  // and plays, looping, as a newly loaded movie does. False (nothing loaded) when there is
  // no stand-in, it cannot be read, or it has no frames.
  bool loadMovie(const std::string& moviePath);
  bool isLoaded() const { return m_totalFrames > 0; }

  // 0 without a movie.
  int getTotalFrames() const { return m_totalFrames; }
  // -1 without a movie.
  int getCurrentFrame();
  // A frame outside 0 .. total - 1 is ignored; the play state does not change.
  void gotoFrame(int frame);
  void play();
  void stopPlay();
  bool isPlaying();
  // At the last frame a looping movie goes on from frame 0; another one stops there.
  void setLoop(bool loop) { m_loop = loop; }
  bool getLoop() const { return m_loop; }

  // Draws the current frame into the area (ARGB, rows `pitch` pixels apart): scaled
  // uniformly to fit and centred, as the control shows a movie by default; the rest of the
  // area is left as it is.
  void render(std::uint32_t* pixels, int pitch, int width, int height);

private:
  void advance();
  bool seekFrame(int frame);

  aTheoraDecoder m_decoder;
  std::string m_videoPath;
  int m_totalFrames = 0;
  int m_frame = -1;          // the frame the decoder holds
  int m_convertedFrame = -1; // the frame in the decoder's pixels
  bool m_playing = false;
  bool m_loop = true;
  std::uint64_t m_lastTickNs = 0;
  double m_pendingSeconds = 0.0;
};
