#pragma once
// The kind "animation": its own copy of the room's frame animation named like the object
// (frames shared with the loaded one, the place in them its own), drawn at the object's
// placement and hit by the alpha of the current frame's pixels; its inventory icon is the
// animation named like the object with "_icon" appended, when the room has one.
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include <memory>

class aAnim;

class CSpyObjAnimation : public CSpyObject {
public:
  // The bytes this kind adds to the object record without and with an icon animation.
  static constexpr std::size_t kKindBytes = 7;
  static constexpr std::size_t kIconBytes = 6;

  CSpyObjAnimation();
  ~CSpyObjAnimation() override;

  static std::string GetClassStaticName() { return "animation"; }
  static CSpyObject* Create();

  // After the object record: the frame and play-mode flags, then those of the icon animation
  // when the record has them (read even when this object has none, to keep the position).
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Own copies of the other's animations, state included, when it is an animation object.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  void Render() override;
  bool HasIcon() const override { return m_IconAnim != nullptr; }
  void RenderIcon() override;
  // Steps the animation, and the icon animation too in icon mode; nothing while paused.
  void Update(float dt) override;
  // One probe at the point, by the current frame's pixel alpha.
  bool HitTest(int x, int y) const override;
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;
  // Rewinds both animations to their first frame (their last when playing backwards) and
  // starts them.
  void Play() override;
  bool IsPlaying() const override;

  // ---- appended ----
  virtual std::uint16_t GetFrameCount() const;
  // The animation's frame only (not the icon's); ignored past the last frame.
  virtual void SetFrame(int index);
  // The play-mode flags (aAnim::LOOP, BACKWARDS, PINGPONG) of both animations.
  virtual void SetPlayFlags(std::int32_t flags);

  const aAnim* GetAnimation() const { return m_Anim.get(); }
  const aAnim* GetIconAnimation() const { return m_IconAnim.get(); }

private:
  // The animation drawn and hit-tested: the icon's in icon mode when there is one.
  const aAnim* Picture() const;

  std::shared_ptr<aAnim> m_Anim;
  std::shared_ptr<aAnim> m_IconAnim;
};
