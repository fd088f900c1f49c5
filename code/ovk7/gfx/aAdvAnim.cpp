/*
 * Loads a block animation from an options file and plays it by time or by frame index. Blocks hold
 * frames cut from textures, and the play list says in which order, at what rate and how often they
 * run. Load fills both, totals the frames and rewinds. Update then hands the frame time to the
 * current entry's block, which gives back what it did not use, and the rest flows on to further
 * frames, entries and cycles. SetFrame walks the same path without time or hooks, while drawing
 * and hit tests both ask ShownFrame what is visible.
 */
#include "gfx/aAdvAnim.h"

#include "gfx/aImageManager.h"
#include "gfx/aTagParser.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using advAnim::aAdvAnimBlock;
using advAnim::aFrame;
using advAnim::aPlayEntry;

namespace {

// A list of thousands of block-animation files that are not there logs twenty and a count.
constexpr const char* kNoBlockAnimationFile = "aAdvAnim::Load(). File '";
// Load builds its log line from this same constant, so the text registered here and the text
// logged stay alike.
const bool kNoBlockAnimationFileFolds = aLogRepeats::foldKind(kNoBlockAnimationFile);

// Calls fn(key, value) for every tag of a "(key=value)(key=value)" text, in order; false
// when the text is plain text without any tag.
template <class Fn> bool forEachTag(const std::string& text, Fn fn) {
  aTagParserA parser("(", ")", "=");
  parser.parse(text);
  if (parser.isPlainText())
    return false;
  // Pieces that are not tags are passed over, so stray text between two tags does no harm.
  for (parser.first(); !parser.isEnd(); parser.next())
    if (parser.currentKind() == aTagParserA::kTag)
      fn(parser.currentKey(), parser.currentValue());
  return true;
}

// The largest frame total kept (either sign).
constexpr std::int64_t kTotalLimit = INT_MAX / 2;
// Frames per second of a play entry: more would step a frame at a time through thousands
// of frames in one update.
constexpr std::int64_t kAnimMaxFps = 1000;
// Frames one AutoFrames line may cut: a tiny frame size over a large texture would
// otherwise make millions.
constexpr std::int64_t kMaxAutoFrames = 4096;
// Frame sizes for AutoFrames.
constexpr std::int64_t kMaxFrameSide = 16384;

// A loop count: 0 is endless, and a negative one (which ended the play after one pass)
// is logged and read as 1.
std::int32_t loopCount(std::int32_t value, const std::string& path, const std::string& key) {
  // Zero must get past the clamp, since it means endless: 0 stays 0, while -3 becomes 1.
  return value < 0 ? static_cast<std::int32_t>(a_clampedInt(value, 1, INT_MAX, path, key)) : value;
}

// The 16 bits that hit tests and frame rectangles use of a displacement.
int low16(std::int32_t value) { return static_cast<std::int16_t>(value); }

} // namespace

// --- blocks ---

void aAdvAnimBlock::AutoFrames(const aImage* texture, int count) {
  // The frame size is the owner's at this moment, so in a file the _General_ section has to come
  // before the blocks that use AutoFrames.
  const int width = m_owner ? m_owner->GetWidth() : 0, height = m_owner ? m_owner->GetHeight() : 0;
  // A frame size of 0 or below would never move on through the texture.
  if (!texture || count <= 0 || width <= 0 || height <= 0 || texture->getWidth() < width ||
      texture->getHeight() < height)
    return;
  const int gap = m_owner->GetPixelIndent() ? 1 : 0;
  int x = 0, y = 0;
  // Cuts row by row from the top left until count frames are made or the texture ends. With no
  // gap, 64x64 frames over a 128x128 texture start at (0,0), (64,0), (0,64) and (64,64); then y is
  // 128 and the loop stops, even for a count of 10.
  for (int i = 0; i < count; ++i) {
    m_frames.push_back(aFrame{*texture, aRect(x, y, width, height), 0, 0});
    if (x + gap + width < texture->getWidth()) {
      x += gap + width;
      continue;
    }
    x = 0;
    y += gap + height;
    if (y >= texture->getHeight())
      break;
  }
}

void aAdvAnimBlock::AddFrame(const aImage* texture, const std::string& value, const std::string& source) {
  // Without a texture the frame still goes in, with an empty image, so it keeps its place and its
  // time in the block.
  aFrame frame{texture ? *texture : aImage(), aRect(), 0, 0};
  const bool tagged = forEachTag(value, [&](const std::string& key, const std::string& tagValue) {
    std::vector<std::string> numbers;
    a_split(tagValue, numbers, " \t");
    if (key == "Disp") {
      // A lone number is the horizontal displacement: "Disp=5" gives dx 5 and dy 0. Numbers past
      // the second are dropped.
      numbers.resize(2, "0");
      frame.dx = a_dataIntOf<std::int32_t>(numbers[0], 0, source, "Frame Disp");
      frame.dy = a_dataIntOf<std::int32_t>(numbers[1], 0, source, "Frame Disp");
    } else if (key == "Rect") {
      frame.rect = a_dataRect(numbers, aRect(), source, "Frame Rect");
    }
  });
  if (tagged)
    m_frames.push_back(std::move(frame));
}

// Takes over the entry's settings and puts the block at the start of its first pass. A block that
// cannot run stays stopped, and Advance then returns its time untouched, so Update goes on to the
// next entry at no cost.
void aAdvAnimBlock::Start(const aPlayEntry& entry, float speed, bool listReversed) {
  m_fps = entry.fps;
  m_loops = entry.loops;
  m_entryReverse = entry.reverse;
  m_entryPingPong = entry.pingPong;
  m_speed = speed;
  m_listReversed = listReversed;
  // Without a positive rate a frame would last for ever (or less than nothing).
  m_running = !m_frames.empty() && m_fps > 0;
  if (!m_running)
    return;
  // The two reversals do not cancel out: in a reversed list an entry marked Reverse still plays
  // backwards.
  m_direction = listReversed ? true : m_entryReverse;
  m_frameTime = 1.f / static_cast<float>(m_fps);
  m_loopCounter = 0;
  RewindPass();
}

// m_time is the position inside the current frame: it climbs from 0 to m_frameTime going forwards
// and falls from m_frameTime to 0 going backwards. StepFrame keeps to the same rule.
void aAdvAnimBlock::RewindPass() {
  m_frame = m_direction ? static_cast<int>(m_frames.size()) - 1 : 0;
  m_time = m_direction ? m_frameTime : 0.f;
}

float aAdvAnimBlock::Advance(float dt) {
  if (!m_running)
    return dt;
  const float step = dt * m_speed;
  float leftover = 0.f;
  if (!m_direction) {
    m_time += step;
    if (m_time < m_frameTime)
      return 0.f;
    leftover = (m_time - m_frameTime) / m_speed;
  } else {
    m_time -= step;
    if (m_time > 0.f)
      return 0.f;
    leftover = -m_time / m_speed;
  }
  StepFrame();
  return leftover;
}

// Moves one frame on, starts another pass at the end of one, or stops the block and returns false
// after the last pass. SetFrame calls it directly, without any time.
bool aAdvAnimBlock::StepFrame() {
  const int next = m_direction ? m_frame - 1 : m_frame + 1;
  if (next >= 0 && next < static_cast<int>(m_frames.size())) {
    m_frame = next;
    m_time = m_direction ? m_frameTime : 0.f;
    return true;
  }
  // m_loopCounter holds the passes already finished. With 2 loops the first end finds 0 + 1 and
  // goes on, the second finds 1 + 1 and stops. The counter is not raised on stopping, so
  // PlayedFrames does not change there; NextEntry counts that last step.
  if (m_loops != 0 && m_loopCounter + 1 >= m_loops) {
    m_running = false;
    m_time = m_direction ? 0.f : m_frameTime; // at the end of the last frame
    return false;
  }
  ++m_loopCounter;
  // A turn starts a full pass from the end just reached, so the end frame shows twice: 0, 1, 2, 2,
  // 1, 0. Each direction uses up one loop.
  if (m_entryPingPong)
    m_direction = !m_direction;
  RewindPass();
  return true;
}

// The time needs no change, being a position in the frame: turned 0.03 s into a frame, the block
// needs 0.03 s to get back to its start.
void aAdvAnimBlock::Turn() { m_direction = !m_direction; }

// Counts frames passed since Start in playing order, whichever way the block runs. With 4 frames,
// one pass done and frame 1 reached backwards, it is 1 * 4 + 2 = 6.
int aAdvAnimBlock::PlayedFrames() const {
  const int count = static_cast<int>(m_frames.size());
  const int into = m_direction ? count - 1 - m_frame : m_frame;
  return m_loopCounter * count + into;
}

const aFrame* aAdvAnimBlock::CurrentFrame() const {
  if (m_frame < 0 || m_frame >= static_cast<int>(m_frames.size()))
    return nullptr;
  return &m_frames[static_cast<std::size_t>(m_frame)];
}

void aAdvAnimBlock::Draw(const aVector2& position, std::uint32_t argb, const aVector2* scale) const {
  if (const aFrame* frame = CurrentFrame())
    DrawFrame(*frame, position, argb, scale);
}

void aAdvAnimBlock::DrawFrame(const aFrame& frame, const aVector2& position, std::uint32_t argb,
                              const aVector2* scale) {
  // The displacement grows with the picture, so scaled frames keep their alignment: dx 10 at scale
  // 2 moves the frame by 20.
  const aVector2 factor = scale ? *scale : aVector2{1.f, 1.f};
  const aVector2 at{position.x + static_cast<float>(frame.dx) * factor.x,
                    position.y + static_cast<float>(frame.dy) * factor.y};
  frame.image.draw(at, frame.rect, argb, &factor, 0.f, nullptr, true);
}

// --- the animation ---

aAdvAnim::aAdvAnim(const aAdvAnim& other) { *this = other; }

// Copies the blocks themselves, as each animation owns its own. SetFrame restores its state
// through this operator, so a new member that holds play state has to be added here as well.
aAdvAnim& aAdvAnim::operator=(const aAdvAnim& other) {
  if (this == &other)
    return *this;
  m_playing = other.m_playing;
  m_paused = other.m_paused;
  m_pingPong = other.m_pingPong;
  m_name = other.m_name;
  m_speed = other.m_speed;
  m_loops = other.m_loops;
  m_reverse = other.m_reverse;
  m_pixelIndent = other.m_pixelIndent;
  m_width = other.m_width;
  m_height = other.m_height;
  m_autoStart = other.m_autoStart;
  m_showStopped = other.m_showStopped;
  m_totalFrames = other.m_totalFrames;
  m_globalFrame = other.m_globalFrame;
  m_entry = other.m_entry;
  m_cycle = other.m_cycle;
  m_direction = other.m_direction;
  m_entryStarted = other.m_entryStarted;
  m_playList = other.m_playList;
  // Block pointers and references taken from this animation before the assignment are dead from
  // here on.
  m_blocks.clear();
  for (const auto& [name, block] : other.m_blocks) {
    auto copy = std::make_unique<aAdvAnimBlock>(*block);
    // The copied block still points at the other animation, from which AutoFrames would read the
    // frame size.
    copy->SetOwner(this);
    m_blocks.emplace(name, std::move(copy));
  }
  return *this;
}

bool aAdvAnim::Load(const std::string& path, aImageManager* images, const std::string& listName) {
  if (!file_exists(path)) {
    a_log("%s%s' not exist!", kNoBlockAnimationFile, path.c_str());
    return false;
  }
  m_name = file_getName(path);
  const std::size_t dot = m_name.rfind('.');
  if (dot != std::string::npos)
    m_name.erase(dot);

  aOptionsFile ini(path);
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    const std::string section = ini.getSectionName();
    if (section == "_General_")
      ReadGeneral(ini, path);
    else if (section == "_Play_")
      ReadPlayList(ini, path);
    else
      ReadBlock(BlockNamed(section), ini, images, listName, path);
  }
  // The total has to be known before Play, which starts a reversed list at the last global frame.
  ComputeTotal();
  Play();
  // Play has set m_playing. Without AutoStart the animation stays rewound on its first frame,
  // which Draw shows if the file asks for stopped animations to be shown.
  m_playing = m_autoStart;
  m_paused = false;
  return true;
}

void aAdvAnim::ReadGeneral(const aOptionsFile& ini, const std::string& path) {
  m_width = static_cast<int>(a_clampedInt(ini.getIntValue("Width"), 0, kMaxFrameSide, path, "Width"));
  m_height = static_cast<int>(a_clampedInt(ini.getIntValue("Height"), 0, kMaxFrameSide, path, "Height"));
  m_speed = ini.getFloat("Speed", 1.f);
  m_reverse = ini.getBool("Reverse", false);
  m_pingPong = ini.getBool("PingPong", false);
  m_loops = loopCount(ini.getInt("NLoops", 1), path, "NLoops");
  m_pixelIndent = ini.getBool("PixelIndent", false);
  m_autoStart = ini.getBool("AutoStart", false);
  // The key is read with a single p; files have to spell it that way.
  m_showStopped = ini.getBool("ShowStoped", false);
}

// The order of the keys is the order of play, and each value holds the entry's settings as tags.
void aAdvAnim::ReadPlayList(aOptionsFile& ini, const std::string& path) {
  for (ini.firstKey(); !ini.isKeyEnd(); ini.nextKey()) {
    aPlayEntry entry;
    entry.block = ini.getKeyName();
    forEachTag(ini.getKeyValue(), [&entry, &path](const std::string& key, const std::string& value) {
      const int number = a_dataIntOf<int>(value, 0, path, entry.block + " " + key);
      if (key == "Fps")
        entry.fps = static_cast<int>(a_clampedInt(number, 0, kAnimMaxFps, path, entry.block + " Fps"));
      else if (key == "NLoops")
        entry.loops = loopCount(number, path, entry.block + " NLoops");
      else if (key == "Reverse")
        entry.reverse = number != 0;
      else if (key == "PingPong")
        entry.pingPong = number != 0;
    });
    // Makes the block now, whether its section comes later or not at all. Update ends the play at
    // an entry without a block, but merely passes over one whose block is empty.
    BlockNamed(entry.block);
    m_playList.push_back(std::move(entry));
  }
}

void aAdvAnim::ReadBlock(aAdvAnimBlock& block, aOptionsFile& ini, aImageManager* images, const std::string& listName,
                         const std::string& path) {
  const aImage* texture = nullptr;
  // Order matters here: a Texture line serves the AutoFrames and Frame lines after it, up to the
  // next Texture, so one block can draw on several textures.
  for (ini.firstKey(); !ini.isKeyEnd(); ini.nextKey()) {
    const std::string key = ini.getKeyName();
    if (key == "Texture")
      texture = images ? images->GetImage(ini.getKeyValue(), listName) : nullptr;
    else if (key == "AutoFrames")
      block.AutoFrames(texture, static_cast<int>(a_clampedInt(a_dataIntOf<int>(ini.getKeyValue(), 0, path, key), 0,
                                                               kMaxAutoFrames, path, "AutoFrames")));
    else if (key == "Frame")
      block.AddFrame(texture, ini.getKeyValue(), path);
  }
}

aAdvAnimBlock& aAdvAnim::BlockNamed(const std::string& name) {
  // The first use of a name inserts an empty pointer, filled just below. The block lives on the
  // heap, so the returned reference holds while more blocks are added.
  auto& block = m_blocks[name];
  if (!block)
    block = std::make_unique<aAdvAnimBlock>(this);
  return *block;
}

void aAdvAnim::ComputeTotal() {
  // Summed wide and kept well within int: a damaged file's loop counts must not overflow
  // the total, nor the global frame counter that starts from it and moves either way.
  std::int64_t total = 0;
  for (const aPlayEntry& entry : m_playList) {
    const aAdvAnimBlock* block = GetBlock(entry.block);
    const std::int64_t frames = block ? static_cast<std::int64_t>(block->Frames().size()) : 0;
    // An endless entry counts as -1. When it is the only entry the total is -1, and SetFrame
    // refuses any index.
    total += entry.loops == 0 ? -1 : entry.loops * frames;
    total = std::clamp<std::int64_t>(total, -kTotalLimit, kTotalLimit);
  }
  m_totalFrames = static_cast<int>(total);
}

const aAdvAnimBlock* aAdvAnim::GetBlock(const std::string& name) const {
  const auto found = m_blocks.find(name);
  return found == m_blocks.end() ? nullptr : found->second.get();
}

aAdvAnimBlock* aAdvAnim::EntryBlock(int entry) {
  if (entry < 0 || entry >= static_cast<int>(m_playList.size()))
    return nullptr;
  const auto found = m_blocks.find(m_playList[static_cast<std::size_t>(entry)].block);
  return found == m_blocks.end() ? nullptr : found->second.get();
}

const aAdvAnimBlock* aAdvAnim::CurrentBlock() const {
  if (m_entry < 0 || m_entry >= static_cast<int>(m_playList.size()))
    return nullptr;
  return GetBlock(m_playList[static_cast<std::size_t>(m_entry)].block);
}

// Tests the same conditions as Start does for running. The two must agree, or Update could go
// round the cycles for ever without spending time.
bool aAdvAnim::AnyEntryCanRun() const {
  for (const aPlayEntry& entry : m_playList) {
    const aAdvAnimBlock* block = GetBlock(entry.block);
    if (block && !block->Frames().empty() && entry.fps > 0)
      return true;
  }
  return false;
}

// Starts the first block at once, so EnterBlock finds it started and OnSectionStart is not called
// for it. An empty play list leaves the state as it was, and a pause is not lifted.
void aAdvAnim::Play() {
  if (m_playList.empty())
    return;
  m_direction = m_reverse;
  m_entry = m_direction ? static_cast<int>(m_playList.size()) - 1 : 0;
  m_globalFrame = m_direction ? m_totalFrames - 1 : 0;
  m_cycle = 0;
  m_entryStarted = false;
  if (aAdvAnimBlock* block = EntryBlock(m_entry)) {
    block->Start(m_playList[static_cast<std::size_t>(m_entry)], m_speed, m_direction);
    m_entryStarted = true;
    m_playing = true;
  }
}

void aAdvAnim::SetSpeed(float speed) {
  m_speed = speed;
  // A started block keeps its own copy of the speed; the others receive theirs from Start.
  if (aAdvAnimBlock* block = m_entryStarted ? EntryBlock(m_entry) : nullptr)
    block->SetSpeed(speed);
}

// Starts the entry's block once, on the first visit after m_entry was set; later calls just return
// it.
aAdvAnimBlock* aAdvAnim::EnterBlock(bool withHook) {
  aAdvAnimBlock* block = EntryBlock(m_entry);
  if (block && !m_entryStarted) {
    block->Start(m_playList[static_cast<std::size_t>(m_entry)], m_speed, m_direction);
    m_entryStarted = true;
    if (withHook)
      OnSectionStart();
  }
  return block;
}

bool aAdvAnim::NextEntry(bool withHook) {
  const int next = m_direction ? m_entry - 1 : m_entry + 1;
  if (next < 0 || next >= static_cast<int>(m_playList.size()))
    return false;
  // Counts the step off the block's last frame, which StepFrame leaves out. The hook runs while
  // m_entry still names the entry being left.
  m_globalFrame += m_direction ? -1 : 1;
  if (withHook)
    OnFrameChange();
  m_entry = next;
  m_entryStarted = false;
  return true;
}

// Called at the end of the list. When the play is over, the entry and its block stay as they are,
// so the last frame can go on showing.
bool aAdvAnim::NextCycle() {
  OnCycleEnd();
  // With no block able to run, another cycle would spend no time: the play is over.
  if ((m_loops != 0 && m_cycle + 1 >= m_loops) || !AnyEntryCanRun()) {
    m_playing = false;
    return false;
  }
  ++m_cycle;
  // m_reverse is left alone, so a later Play begins in the direction that was set. As with blocks,
  // a pass each way makes two cycles.
  if (m_pingPong)
    m_direction = !m_direction;
  m_globalFrame = m_direction ? m_totalFrames - 1 : 0;
  m_entry = m_direction ? static_cast<int>(m_playList.size()) - 1 : 0;
  m_entryStarted = false;
  return true;
}

void aAdvAnim::Update(float dt) {
  if (!m_playing || m_paused)
    return;
  // One call may pass several frames: at 25 fps, 0.1 s from a frame's start passes two and leaves
  // 0.02 s in the third.
  while (dt != 0.f) {
    aAdvAnimBlock* block = EnterBlock(true);
    if (!block) {
      m_playing = false;
      return;
    }
    // A block that could not start rightly gives all its time back, so the check below must leave
    // that case out.
    const bool wasRunning = block->IsRunning();
    const float given = dt;
    const int before = block->PlayedFrames();
    dt = block->Advance(dt);
    // The frame index would not do: a block of one frame played three times stays on index 0, yet
    // each new pass counts as a frame.
    if (block->PlayedFrames() != before) {
      m_globalFrame += m_direction ? -1 : 1;
      OnFrameChange();
    }
    // A running block always spends some of the time. When it gives all of it back (a
    // speed that is not a number, or a frame time lost in rounding) the rest cannot be spent.
    if (wasRunning && !(std::fabs(dt) < std::fabs(given)))
      dt = 0.f;
    if (block->IsRunning() || NextEntry(true))
      continue;
    if (!NextCycle())
      return;
  }
}

// Rewinds and walks to the index, so the cost grows with the distance. With a 3-frame entry and
// then a 4-frame one, index 4 takes two steps in the first, one into the second and one more
// there, which ends on the second entry's second frame.
bool aAdvAnim::SetFrame(int index) {
  if (!m_playing || index < 0 || index >= m_totalFrames)
    return false;
  // The walk overwrites the play state, so a full copy is kept to put back if the index is not
  // reached.
  const aAdvAnim saved(*this);
  Play();
  // The frames Update would pass from Play, without the time and the hooks.
  while (m_globalFrame != index) {
    aAdvAnimBlock* block = EnterBlock(false);
    if (!block)
      break;
    if (block->IsRunning()) {
      if (m_playList[static_cast<std::size_t>(m_entry)].loops == 0)
        break; // an endless entry: the index lies beyond it
      const int before = block->PlayedFrames();
      block->StepFrame();
      if (block->PlayedFrames() != before)
        m_globalFrame += m_direction ? -1 : 1;
      if (block->IsRunning())
        continue;
    }
    if (!NextEntry(false))
      break;
  }
  if (m_globalFrame == index)
    return true;
  *this = saved;
  return false;
}

// Compared with m_direction rather than m_reverse, because a ping-pong cycle may have turned the
// list since. Play uses the new direction from now on, and a running block turns where it stands.
void aAdvAnim::SetReverse(bool reverse) {
  const bool changed = reverse != m_direction;
  m_reverse = m_direction = reverse;
  if (!m_playing || !m_entryStarted)
    return;
  if (aAdvAnimBlock* block = EntryBlock(m_entry)) {
    block->SetListReversed(reverse);
    if (changed && block->IsRunning())
      block->Turn();
  }
}

const aFrame* aAdvAnim::ShownFrame() const {
  const aAdvAnimBlock* block = CurrentBlock();
  if (!block || block->Frames().empty())
    return nullptr;
  if (m_entryStarted)
    return block->CurrentFrame();
  // Between the end of one entry and the next update the entry's block has not started
  // yet; what shows (and is hit) is the frame it will start on, not where it last stopped.
  const bool backwards = m_direction || m_playList[static_cast<std::size_t>(m_entry)].reverse;
  // The same choice of direction as in Start; were they to differ, the picture would jump when the
  // block starts.
  return backwards ? &block->Frames().back() : &block->Frames().front();
}

void aAdvAnim::Draw(const aVector2& position, std::uint32_t argb, const aVector2* scale) const {
  // A paused animation is still drawn, as pausing leaves m_playing set.
  if (!m_playing && !m_showStopped)
    return;
  if (const aFrame* frame = ShownFrame())
    aAdvAnimBlock::DrawFrame(*frame, position, argb, scale);
}

// The rectangle is relative to the animation's position and unscaled. It is given for a stopped
// animation too, even one that Draw does not show, and is left unchanged on false.
bool aAdvAnim::GetFrameRect(aRect& rect) const {
  const aFrame* frame = ShownFrame();
  if (!frame)
    return false;
  rect = aRect(low16(frame->dx), low16(frame->dy), frame->rect.width, frame->rect.height);
  return true;
}

std::uint32_t aAdvAnim::GetPixel(int x, int y) const {
  aRect area;
  if (!GetFrameRect(area) || !area.contains(x, y))
    return 0;
  // GetFrameRect has just succeeded, so there is a shown frame.
  const aFrame& frame = *ShownFrame();
  // Goes from animation coordinates to the texture's: for a frame cut at (64,0) with Disp 10 5,
  // the point (12,7) is (2,2) in the frame and (66,2) in the texture.
  const int localX = static_cast<std::int16_t>(x) - area.x, localY = static_cast<std::int16_t>(y) - area.y;
  return frame.image.getPixel(frame.rect.x + localX, frame.rect.y + localY);
}
