#pragma once
// The kind "image": a picture of the room's image list, drawn at the object's placement with
// its blend bits and hit by the alpha of its pixels; its inventory icon is the picture named
// like it with "_icon" appended, when the room has one. The pictures belong to the image
// manager; the object only points to them.
#include "game/SpyGame/Items/Objects/CSpyObject.h"

class CSpyObjImage : public CSpyObject {
public:
  CSpyObjImage();
  ~CSpyObjImage() override;

  static std::string GetClassStaticName() { return "image"; }
  static CSpyObject* Create();

  // Takes the other's pictures when it is of the same class.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The object keys, then `Image`: the room's picture of that name (a missing one is logged).
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  void Render() override;
  bool HasIcon() const override { return m_IconImage != nullptr; }
  void RenderIcon() override;
  // Five probes: the point and its four neighbours, by pixel alpha (the icon's in icon mode).
  bool HitTest(int x, int y) const override;
  // The picture at the zoom; in icon mode the icon (or the picture) unscaled.
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;

  // ---- appended ----
  virtual aImage* GetImage() const { return m_Image; }
  // The size RenderIcon draws: the icon's, else the picture's own (0 without either).
  aVector2 GetIconSize() const;

protected:
  // The room's picture of that name and its "_icon" variant when the room has one. Logs a
  // missing picture when `logMissing`, else takes it only when it exists.
  void TakeImage(const std::string& imageName, bool logMissing);
  // The picture's own size (0 without a picture).
  float PictureWidth() const;
  float PictureHeight() const;
  aImage* GetIconImage() const { return m_IconImage; }
  // The picture drawn as the icon and hit-tested: the icon in icon mode when there is one.
  const aImage* Picture() const;

  // ---- for the caption kinds, which show text over an optional picture ----
  // `Image`: the room's picture of that name when it has one, quietly none else.
  void InitCaptionPicture(const aOptionsFile& ini);
  // `Width` and `Height`: the picture's size by default, required without a picture.
  void InitCaptionSize(const aOptionsFile& ini);
  // With a picture the image hit rule, else the rectangle.
  bool HitCaption(int x, int y) const;
  // The icon picture alone, unscaled and unturned; nothing without one.
  void RenderIconPicture();

private:
  aImage* m_Image = nullptr;
  aImage* m_IconImage = nullptr;
};
