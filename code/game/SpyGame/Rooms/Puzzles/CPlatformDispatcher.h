#pragma once
// Where the archives field's other platforms drive next. The track grid is divided into
// zones; the zones in which the fewest platforms wait are preferred, and a random track
// position inside one of them that no platform takes is the destination. Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include <cstdint>
#include <vector>

class CPlatformDispatcher {
public:
  struct SZone {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t count = 0; // waiting platforms inside
  };

  // Seeds of the draws: the zone and the point are drawn from a reseeded generator.
  static constexpr std::uint32_t kSeed = 0;
  // Snapped points tried before an occupied one is taken anyway.
  static constexpr int kTries = 4;
  // Added to the widest gap between two neighbouring track entries.
  static constexpr float kZoneMargin = 30.f;

  // The lists are the field's; they must outlive the dispatcher. Ready when both track
  // lists have entries.
  CPlatformDispatcher(const CArchivesArea::TrackList& rows, const CArchivesArea::TrackList& cols,
                      const CArchivesArea::PlatformList& platforms);

  // A destination for the platform, in field coordinates: a random free track position in a
  // zone with the fewest waiting platforms. Without any zone the platform's own position,
  // so that no route is found and it asks again later.
  aVector2 PickDestination(const CArchivesArea::SPlatform& platform);
  // The track position nearest to the point, never a cell centre: the nearest row entry and
  // the nearest column entry (the later one on a tie); when both are midpoints the column
  // moves on to the line after it.
  aVector2 Snap(const aVector2& point) const;

  bool IsReady() const { return m_Ready; }
  float GetZoneWidth() const { return m_ZoneWidth; }
  float GetZoneHeight() const { return m_ZoneHeight; }
  const std::vector<SZone>& GetZones() const { return m_Zones; }

private:
  void BuildZones();
  bool ZoneContains(const SZone& zone, float x, float y) const;
  bool Occupied(const aVector2& point) const;
  // A generator value from a generator reseeded twice.
  static int Draw();

  const CArchivesArea::TrackList& m_Rows;
  const CArchivesArea::TrackList& m_Cols;
  const CArchivesArea::PlatformList& m_Platforms;
  std::vector<SZone> m_Zones;
  float m_ZoneWidth = 0.f;
  float m_ZoneHeight = 0.f;
  float m_FirstRow = 0.f, m_LastRow = 0.f;
  float m_FirstCol = 0.f, m_LastCol = 0.f;
  bool m_Ready = false;
};
