#pragma once
// What the two animation kinds share: their own copy of the room's animation named like the
// object (frames shared with the loaded one, the place in them their own) and of its
// inventory icon's ("_icon" appended) when the room has one, the picture shown, its size,
// its pixel hit test and its stepping. The kinds differ in the engine type they copy; a
// traits struct per type finds the room's loaded animation, reads its frame size and pixels and
// steps it.
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include <memory>
#include <string>

template <class Anim>
struct AnimTraits;

template <class Anim>
class CSpyObjAnimated : public CSpyObject {
public:
  // The base's set-up, then own copies of the room's animation named like the object and of
  // its icon animation when the room has one; none without the resources.
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override {
    CSpyObject::Init(name, room, ini, folder);
    const Anim* anim = AnimTraits<Anim>::Find(name, room, true);
    const Anim* icon = AnimTraits<Anim>::Find(name + "_icon", room, false);
    CopyAnimations(anim, icon);
  }
  bool HasIcon() const override { return m_IconAnim != nullptr; }
  // One probe at the point, by the alpha of the shown frame's pixel.
  bool HitTest(int x, int y) const override {
    const Anim* picture = Picture();
    return picture && HitPixels(x, y, kAnimationProbes, picture != m_Anim.get(),
                                [picture](int px, int py) { return AnimTraits<Anim>::PixelAt(*picture, px, py); });
  }
  float GetScaledWidth() const override {
    const Anim* picture = Picture();
    return ShownExtent(picture ? static_cast<float>(AnimTraits<Anim>::Width(*picture)) : 0.f, GetZoom().x);
  }
  float GetScaledHeight() const override {
    const Anim* picture = Picture();
    return ShownExtent(picture ? static_cast<float>(AnimTraits<Anim>::Height(*picture)) : 0.f, GetZoom().y);
  }
  // Steps the animation, and the icon animation too in icon mode; nothing while paused.
  void Update(float dt) override {
    if (IsPaused())
      return;
    if (m_Anim)
      AnimTraits<Anim>::Step(*m_Anim, dt);
    if (IsIconMode() && m_IconAnim)
      AnimTraits<Anim>::Step(*m_IconAnim, dt);
  }

  const Anim* GetAnimation() const { return m_Anim.get(); }
  Anim* GetAnimation() { return m_Anim.get(); }
  const Anim* GetIconAnimation() const { return m_IconAnim.get(); }

protected:
  static std::shared_ptr<Anim> CopyOf(const Anim* anim) { return anim ? std::make_shared<Anim>(*anim) : nullptr; }

  // Own copies of the room's animation and, when there is one, of its icon animation.
  void CopyAnimations(const Anim* anim, const Anim* icon) {
    m_Anim = CopyOf(anim);
    m_IconAnim = CopyOf(icon);
  }
  // The animation drawn and hit-tested: the icon's in icon mode when there is one.
  const Anim* Picture() const { return IsIconMode() && m_IconAnim ? m_IconAnim.get() : m_Anim.get(); }
  // The icon is drawn from the icon animation, or from the object's own without one.
  const Anim* IconPicture() const { return m_IconAnim ? m_IconAnim.get() : m_Anim.get(); }

  std::shared_ptr<Anim> m_Anim;
  std::shared_ptr<Anim> m_IconAnim;
};
