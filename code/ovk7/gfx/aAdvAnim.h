#pragma once
// Block animations: frames cut from one or more textures, grouped in named blocks, played
// in the order of a play list. Each play entry runs its block at its own rate, a number of
// times, forwards or backwards, optionally bouncing; the whole list is repeated, reversed
// or bounced in turn. An animation is read from an ini file:
//   [_General_]  Width, Height, Speed, Reverse, PingPong, NLoops, PixelIndent, AutoStart, ShowStoped
//   [_Play_]     <block> = (Fps=12)(NLoops=2)(Reverse=1)(PingPong=1)   one entry per key
//   [<block>]    Texture = <image>, AutoFrames = <count>, Frame = (Disp=dx dy)(Rect=x y w h)
// Copies share the frames' textures. Main thread only.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aAdvAnim;
class aImageManager;
class aOptionsFile;

namespace advAnim {

struct aFrame {
  aImage image;
  aRect rect; // the source part of the texture
  std::int32_t dx = 0, dy = 0;
};

// One entry of the play list.
struct aPlayEntry {
  std::string block;
  std::int32_t fps = 30;
  std::int32_t loops = 1; // 0 endless
  bool reverse = false;
  bool pingPong = false;
};

class aAdvAnimBlock {
public:
  explicit aAdvAnimBlock(aAdvAnim* owner) : m_owner(owner) {}
  virtual ~aAdvAnimBlock() = default;

  // Cuts `count` frames of the owner's Width x Height from the texture, row by row.
  void AutoFrames(const aImage* texture, int count);
  // A frame from a value of (Disp=dx dy)(Rect=x y width height) tags; plain text adds none.
  // A number that is no integer (in 16 bits for the rectangle) counts as 0, with a line
  // naming the source (the file) and the key.
  void AddFrame(const aImage* texture, const std::string& value, const std::string& source = "Frame");

  // Prepares the block for a play entry; it runs only with frames and a rate above 0.
  void Start(const aPlayEntry& entry, float speed, bool listReversed);
  // Spends up to dt seconds, moving at most one frame; returns the seconds left over.
  float Advance(float dt);
  // Moves one frame in the current direction, looping or bouncing at the end of a pass;
  // false (and no longer running) when the entry's passes are all done.
  bool StepFrame();
  // Turns the direction at once; the time spent in the frame is retraced.
  void Turn();
  // The frames played since Start: completed passes x frames + frames into this pass.
  int PlayedFrames() const;

  void Draw(const aVector2& position, std::uint32_t argb, const aVector2* scale) const;
  // At position + displacement x scale, unturned.
  static void DrawFrame(const aFrame& frame, const aVector2& position, std::uint32_t argb, const aVector2* scale);
  // Null when there are no frames.
  const aFrame* CurrentFrame() const;

  const std::vector<aFrame>& Frames() const { return m_frames; }
  bool IsRunning() const { return m_running; }
  bool IsBackwards() const { return m_direction; }
  int Frame() const { return m_frame; }
  int LoopCounter() const { return m_loopCounter; }
  float Time() const { return m_time; }
  void SetOwner(aAdvAnim* owner) { m_owner = owner; }
  // The playback factor of the running entry; the time already spent in the frame stays.
  void SetSpeed(float speed) { m_speed = speed; }
  void SetListReversed(bool reversed) { m_listReversed = reversed; }

private:
  void RewindPass();

  std::vector<aFrame> m_frames;
  aAdvAnim* m_owner;
  std::int32_t m_fps = 30;
  std::int32_t m_loops = 1;
  bool m_entryReverse = false;
  bool m_entryPingPong = false;
  float m_speed = 1.f;
  bool m_listReversed = false;
  bool m_running = false;
  bool m_direction = false; // true: frames step backwards
  std::int32_t m_frame = 0;
  float m_time = 0.f; // seconds into the frame; counts down when backwards
  float m_frameTime = 1.f / 30.f;
  std::int32_t m_loopCounter = 0;
};

} // namespace advAnim

class aAdvAnim {
public:
  aAdvAnim() = default;
  // Copies every field and the blocks; the frames share their textures.
  aAdvAnim(const aAdvAnim& other);
  aAdvAnim& operator=(const aAdvAnim& other);
  virtual ~aAdvAnim() = default;

  // Hooks for derived animations; Update calls them.
  virtual void OnFrameChange() {}
  virtual void OnSectionStart() {}
  virtual void OnCycleEnd() {}

  // Reads the ini file; textures are looked up in the image manager (may be null) with the
  // list name. False (logged) when the file does not exist.
  bool Load(const std::string& path, aImageManager* images, const std::string& listName);
  // Restarts from the beginning of the list in the stored direction.
  void Play();
  void Update(float dt);
  void Draw(const aVector2& position, std::uint32_t argb, const aVector2* scale = nullptr) const;
  void SetReverse(bool reverse);
  // The playback factor (the file's Speed): 2 plays twice as fast. It reaches the running
  // block at once, not only the blocks started after the call.
  void SetSpeed(float speed);
  float GetSpeed() const { return m_speed; }
  // Puts the animation where Update would be after reaching that global frame from Play.
  // False (nothing changed) when the index is not below the total, the animation is not
  // playing, or an endless entry comes first.
  bool SetFrame(int index);
  // The current frame's pixel at a point in animation coordinates; 0 outside the frame.
  std::uint32_t GetPixel(int x, int y) const;
  // (dx, dy, width, height) of the current frame; false when there is none.
  bool GetFrameRect(aRect& rect) const;

  const std::string& GetName() const { return m_name; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  bool GetPixelIndent() const { return m_pixelIndent; }
  int GetTotalFrames() const { return m_totalFrames; }
  int GetGlobalFrame() const { return m_globalFrame; }
  int GetEntry() const { return m_entry; }
  int GetCycle() const { return m_cycle; }
  bool IsBackwards() const { return m_direction; }
  // The stored direction Play starts the list in (SetReverse, the file's Reverse).
  bool GetReverse() const { return m_reverse; }
  const std::vector<advAnim::aPlayEntry>& GetPlayList() const { return m_playList; }
  const advAnim::aAdvAnimBlock* GetBlock(const std::string& name) const;

  // Owners read and set these directly.
  bool m_playing = false;
  bool m_paused = false;
  bool m_pingPong = false;

private:
  advAnim::aAdvAnimBlock* EntryBlock(int entry);
  const advAnim::aAdvAnimBlock* CurrentBlock() const;
  // The frame drawn and hit-tested now; null when there is none.
  const advAnim::aFrame* ShownFrame() const;
  advAnim::aAdvAnimBlock& BlockNamed(const std::string& name);
  // Each reads the current section of the file.
  // The readers clamp counts a file cannot mean (negative sizes, loop counts and rates,
  // rates and frame counts beyond kMaxFps and kMaxAutoFrames), logging the file, the key
  // and the value.
  void ReadGeneral(const aOptionsFile& ini, const std::string& path);
  void ReadPlayList(aOptionsFile& ini, const std::string& path);
  void ReadBlock(advAnim::aAdvAnimBlock& block, aOptionsFile& ini, aImageManager* images, const std::string& listName,
                 const std::string& path);
  void ComputeTotal();
  // Starts the current entry's block when the entry changed since it was last started.
  advAnim::aAdvAnimBlock* EnterBlock(bool withHook);
  // After the current block finished: on to the next entry (true), or the cycle ended.
  bool NextEntry(bool withHook);
  // The list end was reached: false when the play stops, else the next cycle begins.
  bool NextCycle();
  // Some entry has a block with frames and a rate above 0.
  bool AnyEntryCanRun() const;

  std::string m_name;
  float m_speed = 1.f;
  std::int32_t m_loops = 1;
  bool m_reverse = false;
  bool m_pixelIndent = false;
  std::int32_t m_width = 0, m_height = 0;
  bool m_autoStart = false;
  bool m_showStopped = false;
  std::int32_t m_totalFrames = 0;
  std::int32_t m_globalFrame = 0;
  std::int32_t m_entry = 0;
  std::int32_t m_cycle = 0;
  bool m_direction = false;    // true: the list plays backwards
  bool m_entryStarted = false; // the current entry's block was started for it
  std::map<std::string, std::unique_ptr<advAnim::aAdvAnimBlock>> m_blocks;
  std::vector<advAnim::aPlayEntry> m_playList;
};
