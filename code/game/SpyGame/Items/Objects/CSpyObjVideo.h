#pragma once
// The kind "video": an Ogg Theora clip "Video/" + name + ".ogv" in the room's data folder,
// opened afresh and looping from every Play (so from every reset), drawn like an image at
// the object's placement. A clip that does not open draws nothing and does not play.
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include <memory>

class aTheoraVideo;

class CSpyObjVideo : public CSpyObject {
public:
  CSpyObjVideo();
  ~CSpyObjVideo() override;

  static std::string GetClassStaticName() { return "video"; }
  static CSpyObject* Create();

  // The object's values and a new player that has opened nothing.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  void Render() override;
  void RenderIcon() override;
  void Update(float dt) override;
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;
  void Play() override;
  // A clip is open.
  bool IsPlaying() const override;

  // The clip's file: the folder, "Video/", the name and ".ogv".
  std::string GetClipPath() const;
  const aTheoraVideo* GetPlayer() const { return m_Player.get(); }

private:
  void Draw(std::uint32_t argb, const aVector2* scale);

  std::shared_ptr<aTheoraVideo> m_Player;
};
