#pragma once
// A steam vent of the basement chase: an item of the room with its own copy of one of the
// room's two steam effects (blowing to the right or to the left) and the box the steam
// covers. The room starts every burst on all vents at once and steps and draws their
// particles every frame; vents are not saved. Main thread only.
#include <memory>
#include <string>
#include <vector>

class CRoomBase;
class CSpyItem;
class aOptionsFile;
class aParticleSystem;

class CBasementVent {
public:
  static constexpr int kSteamWidth = 64;
  static constexpr int kSteamHeight = 36;
  // The [VentInfo] value of a vent that blows to the right.
  static constexpr const char* kRightSide = "R";

  // A copy of the template (none: the vent has no steam).
  CBasementVent(CSpyItem* item, const aParticleSystem* steamTemplate, bool rightSide);
  CBasementVent(CBasementVent&&) noexcept;
  CBasementVent& operator=(CBasementVent&&) noexcept;
  ~CBasementVent();

  // The vents of the room: items "V1", "V2", ... while they exist, each blowing to the right
  // when its [VentInfo] value is exactly "R" (the right template) and to the left otherwise.
  static std::vector<CBasementVent> BuildVents(CRoomBase& room, const aOptionsFile& roomIni,
                                               const aParticleSystem* rightTemplate,
                                               const aParticleSystem* leftTemplate);

  // The particles restart at the vent (its item's position moved right by half its height)
  // and take the frame's step.
  void StartBurst(float dt);
  void Update(float dt);
  void Render();
  void Kill();
  // The steam is still coming out.
  bool IsEmitting() const;
  // The point lies in the steam box: from the item's position, 64 px wide (reaching left of
  // it for a vent blowing right) and 36 high.
  bool Contains(int x, int y) const;

  CSpyItem* GetItem() const { return m_Item; }
  bool IsRightSide() const { return m_RightSide; }
  const aParticleSystem* GetSteam() const { return m_Steam.get(); }

private:
  CSpyItem* m_Item = nullptr;
  std::unique_ptr<aParticleSystem> m_Steam;
  bool m_RightSide = false;
};
