#pragma once
// One block of the credits: elements laid out in a column or a row, moved and faded as a
// whole by its own trajectory, drawn with its own blend mode.
#include "game/Credits/UCElements.h"
#include "game/Credits/UCTrajectories.h"

#include <cstdint>
#include <memory>
#include <vector>

class aGraphServer;

namespace UC {

// Alignment codes of AlignH and AlignV, from the words "Left", "Right", "Top", "Bottom";
// any other word centres.
enum Align : std::int32_t { kAlignLeft = 0, kAlignRight = 1, kAlignTop = 2, kAlignBottom = 3, kAlignCenter = 4 };
enum Direction : std::int32_t { kColumn = 0, kRow = 1 };

// What the script sets for the blocks that follow; each block takes a copy when finished.
struct BlockSettings {
  std::int32_t direction = kColumn;
  std::int32_t alignV = kAlignCenter;
  std::int32_t alignH = kAlignCenter;
  std::uint8_t intervalAsPix = 0;
  float interval = 1.f; // pixels, or with intervalAsPix 0 a factor of the element's size
  float startTime = -1.f; // seconds; negative: none
  std::int32_t link = -1; // the block that starts together with this one
  std::int32_t blendMode = 0;
};

class Block {
public:
  // Flags of Update besides the trajectory's: the start delay has just run out.
  static constexpr int kDelayOver = 16;

  Block();
  ~Block();
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  void AddElement(std::unique_ptr<ElementBase> element) { m_Elements.push_back(std::move(element)); }
  // Copies the settings and takes the trajectory (may be null: the block then ends at
  // once and lets the next one start).
  void Finish(const BlockSettings& settings, std::unique_ptr<TrajectoryBase> trajectory);
  bool IsEmpty() const { return m_Elements.empty(); }

  // Makes the block inactive and not finished.
  void Stop();
  // Nothing when active or finished; otherwise the delay starts, the elements are reset
  // (last first), the block laid out and the trajectory reset at the block's size.
  void Start();
  // The trajectory's flags; 8 while inactive, 1 while delayed, kDelayOver on the update
  // the delay runs out.
  int Update(float dt);
  // Nothing while inactive or delayed, nor before the trajectory has placed the elements
  // since the start: until then they stand wherever the last run left them.
  void Render();

  // Width and height from the elements' sizes and the gaps between them.
  void Layout();
  // The gap after an element of that size along the layout direction.
  float Gap(float size) const;

  const std::vector<std::unique_ptr<ElementBase>>& GetElements() const { return m_Elements; }
  const TrajectoryBase* GetTrajectory() const { return m_Trajectory.get(); }
  BlockSettings& GetSettings() { return m_Settings; }
  const BlockSettings& GetSettings() const { return m_Settings; }
  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }
  bool IsActive() const { return m_Active != 0; }
  bool IsFinished() const { return m_Finished != 0; }
  float GetDelay() const { return m_Delay; }

private:
  void PlaceElements();

  std::vector<std::unique_ptr<ElementBase>> m_Elements;
  std::unique_ptr<TrajectoryBase> m_Trajectory;
  BlockSettings m_Settings;
  aGraphServer* m_GraphServer;
  float m_Width = 0.f, m_Height = 0.f;
  std::uint8_t m_Active = 0;
  std::uint8_t m_Finished = 0;
  float m_Delay = -1.f;
  std::uint8_t m_Placed = 0; // the elements were placed since the last start
};

} // namespace UC
