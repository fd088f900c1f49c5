#pragma once
// The kind "adv_animation": the room's block animation named like the object (textures
// shared with the loaded one), drawn at the object's position and zoom without rotation and
// hit by the alpha of the current frame's pixels, with its icon animation (see
// CSpyObjAnimated). A block animation whose file does not start it stays paused after every
// reset.
#include "game/SpyGame/Items/Objects/CSpyObjAnimated.h"
#include "gfx/aAdvAnim.h"

template <>
struct AnimTraits<aAdvAnim> {
  // The room's block animation of that name; null without the resources. A missing one is
  // logged by the lookup when required, else it is null.
  static const aAdvAnim* Find(const std::string& name, const std::string& room, bool required);
  static int Width(const aAdvAnim& anim) { return anim.GetWidth(); }
  static int Height(const aAdvAnim& anim) { return anim.GetHeight(); }
  static std::uint32_t PixelAt(const aAdvAnim& anim, int x, int y) { return anim.GetPixel(x, y); }
  static void Step(aAdvAnim& anim, float seconds) { anim.Update(seconds); }
};

class CSpyObjAdvAnim : public CSpyObjAnimated<aAdvAnim> {
public:
  // The bytes this kind adds to the object record without and with an icon animation.
  static constexpr std::size_t kKindBytes = 9;
  static constexpr std::size_t kIconBytes = 8;

  CSpyObjAdvAnim();
  ~CSpyObjAdvAnim() override;

  static std::string GetClassStaticName() { return "adv_animation"; }
  static CSpyObject* Create();

  // After the object record: running, paused, ping-pong and reverse bytes and the global
  // frame, then the same of the icon animation when the record has them (read even when
  // this object has none, to keep the position).
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Own copies of the other's animations and its auto start, when it is of this kind.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The animations (see CSpyObjAnimated), and whether the loaded one auto-starts.
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  void Render() override;
  void RenderIcon() override;
  // The base reset, then paused unless the file starts the animation.
  void ResetToInitial() override;
  // Its drawing has no rotation.
  void SetAngle(float radians) override {}
  // Unpauses the object and starts both animations from the beginning of their play lists.
  void Play() override;
  bool IsPlaying() const override;

  // ---- appended ----
  // The block animation's total frames.
  virtual int GetFrameCount() const;
  // The animation's global frame only (not the icon's).
  virtual void SetFrame(int index);

  bool IsAutoStarted() const { return m_AutoStarted; }

private:
  bool m_AutoStarted = false;
};
