#pragma once
// Room items on a puzzle board that behave as one piece (joined jigsaw pieces): drawn
// together and zoomed around the first of them, the anchor, in the board units of the
// owner's cScreenTransform (an item's zoom over the board scale). cAnimateItems adds a short
// zoom pulse of the group, up to a peak and back, after which every item is put back exactly
// where it was. Members of their room, saved inside its record; they own none of the items.
#include <cstdint>
#include <vector>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class cScreenTransform;

class cItemsAsOne {
public:
  static constexpr float kMinZoom = 0.01f;

  // The transform must outlive the group.
  explicit cItemsAsOne(const cScreenTransform& transform) : m_Transform(transform) {}
  virtual ~cItemsAsOne() = default;

  // Every item in list order.
  virtual void Render();
  // The items as an item list.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Replaces the list; references that no longer resolve are left out. A damaged record
  // fails the reader and changes nothing.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // The anchor takes the board zoom (each factor at least 0.01) keeping its centre; the
  // other items keep their zoom difference to it and their offsets from it scale with it.
  // Items in the inventory are zoomed but not moved. Nothing for an empty group.
  void SetZoom(float zoomX, float zoomY);
  // Forgets the items; none of them changes.
  void Clear() { m_Items.clear(); }
  // Joins the item to the group; the first one added is the anchor.
  void AddItem(CSpyItem* item) { m_Items.push_back(item); }

  const std::vector<CSpyItem*>& GetItems() const { return m_Items; }

protected:
  const cScreenTransform& m_Transform;
  std::vector<CSpyItem*> m_Items;
};

class cAnimateItems : public cItemsAsOne {
public:
  // An item's zoom and board place at the start of a pulse.
  struct Remembered {
    float zoomX = 1.f; // board units
    float zoomY = 1.f;
    float x = 0.f; // board coordinates
    float y = 0.f;
    CSpyItem* item = nullptr;
  };

  explicit cAnimateItems(const cScreenTransform& transform) : cItemsAsOne(transform) {}

  // The group, only while a pulse runs.
  void Render() override;
  // The item list; floats duration, start, peak and end zoom, time; byte running; int32
  // count and per remembered item its four floats and its reference.
  void Save(SaveWriter& out, const CRoomBase* room) const override;
  // Reads the same; remembered items that no longer resolve are left out. A damaged record
  // (or a value that is not a number) fails the reader and changes nothing.
  void Load(SaveReader& in, const CItemRefLoader& loader) override;

  // The pulse's shape; no pulse runs until Start.
  void Set(float durationSeconds, float startZoom, float peakZoom, float endZoom);
  // Remembers every item's zoom and place, then zooms the group to the start zoom.
  void Start();
  // The zoom runs straight from the start to the peak in the first half and from the peak
  // to the end in the second; at the duration the pulse finishes.
  void Update(float dt);
  // Stops the pulse and puts every remembered item back at its zoom and place.
  void Finish();
  // Stops the pulse and forgets the remembered items; nothing moves.
  void Reset();

  bool IsRunning() const { return m_Running; }
  float GetTime() const { return m_Time; }
  const std::vector<Remembered>& GetRemembered() const { return m_Remembered; }

private:
  float m_Duration = 0.f;
  float m_StartZoom = 1.f;
  float m_PeakZoom = 1.f;
  float m_EndZoom = 1.f;
  float m_Time = 0.f;
  bool m_Running = false;
  std::vector<Remembered> m_Remembered;
};
