#pragma once
// The six one-byte switches of a room that the game panel and the investigation read. The
// block is written only inside its room's record, so its own key stays empty.
#include "game/SaveLoadEntity.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CRoomPropertys : public SaveLoadEntity {
public:
  // The flags in their saved order.
  enum Flag : std::size_t {
    kReserved = 0,           // saved and loaded, read by nothing
    kInventoryShown = 1,     // entering the room enables the personage's inventory view
    kSolveAllowed = 2,       // the panel offers Solve and a solve counts; a solved puzzle clears it
    kContinueInsteadOfBack = 3,
    kBackAllowed = 4,        // Back shows while the room history is not empty (and flag 3 is clear)
    kClickMarkOnBadUse = 5,  // a held item that achieves nothing leaves a click mark
    kFlagCount = 6,
  };
  static constexpr std::array<std::uint8_t, kFlagCount> kDefaults = {1, 1, 0, 0, 1, 1};

  CRoomPropertys() = default;

  bool Get(Flag flag) const { return m_Flags[flag] != 0; }
  void Set(Flag flag, bool on) { m_Flags[flag] = on ? 1 : 0; }
  const std::array<std::uint8_t, kFlagCount>& GetFlags() const { return m_Flags; }

  // Exactly the six bytes, in flag order.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // A cut block fails the reader and keeps the flags.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  std::array<std::uint8_t, kFlagCount> m_Flags = kDefaults;
};
