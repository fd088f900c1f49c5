#pragma once
// The kind "animation": the room's frame animation named like the object, drawn at the
// object's placement and hit by the alpha of the current frame's pixels, with its icon
// animation (see CSpyObjAnimated).
#include "game/SpyGame/Items/Objects/CSpyObjAnimated.h"
#include "gfx/a_anim.h"

template <>
struct AnimTraits<aAnim> {
  // The room's frame animation of that name; null without the resources. A missing one is
  // logged by the lookup when required, else it is null.
  static const aAnim* Find(const std::string& name, const std::string& room, bool required);
  static int Width(const aAnim& anim) { return anim.getFrameWidth(); }
  static int Height(const aAnim& anim) { return anim.getFrameHeight(); }
  static std::uint32_t PixelAt(const aAnim& anim, int x, int y) { return anim.getPixel(x, y); }
  static void Step(aAnim& anim, float seconds) { anim.update(seconds); }
};

class CSpyObjAnimation : public CSpyObjAnimated<aAnim> {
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
  void Render() override;
  void RenderIcon() override;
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
};
