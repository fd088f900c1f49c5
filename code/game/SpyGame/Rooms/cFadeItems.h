#pragma once
// Items of a room made to appear or disappear gradually. A room adds an item with a direction
// and a duration; each frame Update moves every listed item's alpha (with its shadow) and
// forgets the items that have finished. An item that faded out ends hidden at alpha 1, so
// that showing it later shows it opaque. The items belong to the room's item manager; the
// set is saved inside its owner's record.
#include <cstddef>
#include <cstdint>
#include <map>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;

class cFadeItems {
public:
  // Directions for Add: the default one, out, and in (any other value).
  static constexpr int kDefaultDirection = -1;
  static constexpr int kFadeOut = 1;
  static constexpr int kFadeIn = 0;
  // The record of a set without items: default speed, default direction, count.
  static constexpr std::size_t kEmptySaveBytes = 9;

  struct FadeState {
    float speed = 1.f; // alpha per second
    bool fadeOut = true;
  };

  cFadeItems() = default;
  // Forgets the items and touches none of them.
  ~cFadeItems() = default;

  // Speed 1 / duration when the duration is above 0, else the default speed. False for a
  // null item. A hidden item fading in starts from alpha 0; the item is shown either way and
  // its current alpha written to it and its shadow. Adding an item again changes its
  // direction and speed, not its alpha.
  bool Add(CSpyItem* item, int direction, float durationSeconds);
  // The item gets alpha 1 back (its visibility stays) and is forgotten; false when it was
  // not fading.
  bool Remove(CSpyItem* item);
  bool Contains(const CSpyItem* item) const;
  // Forgets every item without changing any.
  void Clear() { m_Items.clear(); }
  // One step of dt seconds for every item; the ones that finish are forgotten.
  void Update(float dt);
  // One step: out, the alpha falls and once below 0 the item is hidden at alpha 1; in, it
  // rises and once above 1 it is 1. True when the fade has ended. An alpha that reaches the
  // limit exactly ends on the next step.
  static bool StepItem(CSpyItem& item, const FadeState& state, float dt);

  // float default speed, byte default direction, int32 count, then per item its reference,
  // float speed and byte fade out. The room is not used.
  void Save(SaveWriter& out, const CRoomBase* room) const;
  // Forgets the items, then reads the record; references that no longer resolve are read and
  // dropped. No alpha or visibility changes. A damaged record fails the reader, and the set
  // is left empty.
  void Load(SaveReader& in, const CItemRefLoader& loader);

  void SetDefaults(float speed, bool fadeOut) {
    m_DefaultSpeed = speed;
    m_DefaultFadeOut = fadeOut;
  }
  float GetDefaultSpeed() const { return m_DefaultSpeed; }
  bool IsDefaultFadeOut() const { return m_DefaultFadeOut; }
  std::size_t GetCount() const { return m_Items.size(); }
  const std::map<CSpyItem*, FadeState>& GetItems() const { return m_Items; }

private:
  float m_DefaultSpeed = 1.f;
  bool m_DefaultFadeOut = true;
  std::map<CSpyItem*, FadeState> m_Items;
};
