#pragma once
// The valves of the pipe-flow room. A valve (CPipeFlowLock) is a group of the room's items:
// up to four direction entries lying across the pipe at its openings ("N_LOCK<k>_UP",
// "_RIGHT", "_DOWN", "_LEFT"), each closed or open, and the handle pictures
// "#N_LOCK<k>_STATE<m>" of which one shows. Turning a valve flips every entry at once. The
// liquid asks whether a point lies under a closed entry and whether it has reached a valve;
// the room turns valves, resets them from the settings ([Lock<k>] Locked and StateItem of
// room.ini), opens them for the automatic solution and saves them. CLockPairs is the set of
// one room's valves, numbered from 1 and ending at the first valve without a handle or an
// entry.
//
// Geometry is in the room's own pixels: an item's position less the room's, over the room's
// zoom, cut toward zero; its size is the item's width and height.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

// The item's rectangle in room pixels, and its position there (not cut).
aRect GetRoomLocalRect(const CRoomBase& room, const CSpyItem& item);
aVector2 GetRoomLocalPos(const CRoomBase& room, const CSpyItem& item);

class CPipeFlowLock {
public:
  // Saved as these codes.
  enum Direction : std::int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
  struct Entry {
    Direction direction = kUp;
    bool closed = false;
    CSpyItem* item = nullptr; // the room's
  };

  CPipeFlowLock(CRoomBase& room, std::int32_t number) : m_Room(&room), m_Number(number) {}

  // The entries (in the order up, right, down, left) and handles the room has for this
  // number; then [Lock<k>]: "Locked"'s first word closes that direction alone (a word naming
  // none opens all, a blank one changes nothing), "StateItem" picks the handle shown.
  void ReadSettings(const aOptionsFile& settings);
  // At least one handle and one entry.
  bool IsComplete() const { return !m_StateItems.empty() && !m_Entries.empty(); }

  // Every entry flips; the other handle shows (index 0 and 1 swap, any other becomes 0).
  void Toggle();
  // That direction open, all others closed; the handle swaps when that entry was closed.
  void OpenOnly(Direction direction);
  // That direction closed, all others open; the handle swaps when that entry was open.
  void CloseOnly(Direction direction);
  void ShowState();
  // The point lies under a closed entry.
  bool BlocksAt(const aVector2& point) const;
  // The point lies on an entry widened by a pixel on both sides along its pipe.
  bool IsNearEntry(const aVector2& point) const;
  bool HasStateItem(const CSpyItem* item) const;
  // (-1, -1, 0, 0) for a direction the valve has no entry of.
  aRect GetEntryRect(Direction direction) const;
  // The liquid has reached the valve in the hider's picture: in some entry's widened
  // rectangle the transparent pixels pass the entry's share (over half of its area less its
  // longer side for a valve of one entry, any for more). pixels: the whole picture already
  // locked by the caller, or null to lock it here for reading.
  bool IsReachedIn(const CSpyItem* hider, const aImage::LockInfo* pixels) const;

  std::int32_t GetNumber() const { return m_Number; }
  std::int32_t GetStateIndex() const { return m_StateIndex; }
  const std::vector<Entry>& GetEntries() const { return m_Entries; }
  const std::vector<CSpyItem*>& GetStateItems() const { return m_StateItems; }

  // Number, state index, entry count, then each entry's direction (int32) and closed byte.
  void SaveSelf(SaveWriter& out) const;
  // Overwrites number, state index and the entries the valve has; pairs beyond them are
  // read and dropped. Handles keep their own visibility.
  void LoadSelf(SaveReader& in);

  // "up", "down", "left", "right"; false for any other word.
  static bool ParseDirection(const std::string& word, Direction& direction);

private:
  aRect WidenedRect(const Entry& entry) const;

  CRoomBase* m_Room;
  std::vector<Entry> m_Entries;
  std::vector<CSpyItem*> m_StateItems; // the room's
  std::int32_t m_StateIndex = 0;
  std::int32_t m_Number;
};

class CLockPairs {
public:
  CLockPairs(CRoomBase& room, const aOptionsFile& settings) : m_Room(&room) { ReadSettings(settings); }

  void ReadSettings(const aOptionsFile& settings);
  CPipeFlowLock* FindBlockingAt(const aVector2& point) const;
  CPipeFlowLock* FindNearPoint(const aVector2& point) const;
  CPipeFlowLock* FindByStateItem(const CSpyItem* item) const;
  CPipeFlowLock* FindByNumber(std::int32_t number) const;
  void ShowAllStates();
  std::size_t GetCount() const { return m_Locks.size(); }

  // Every valve's record in number order, no count in front.
  void SaveSelf(SaveWriter& out) const;
  void LoadSelf(SaveReader& in);

private:
  CRoomBase* m_Room;
  std::vector<std::unique_ptr<CPipeFlowLock>> m_Locks; // valve k at k - 1
};
