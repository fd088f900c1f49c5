#pragma once
// A button whose face is an image per state (normal, disabled, hover, pushed), taken one by
// one or cut from one strip of glyphs, optionally rotated; its caption is drawn over it.
#include "gui/ButtonBase.h"

#include <array>
#include <memory>

class aImage;

namespace GUI {

class ImageButton : public ButtonBase {
public:
  // The glyphs of a strip fill the states in this order: normal, pushed, hover, disabled.
  static constexpr int kDefaultGlyphCount = 4;

  explicit ImageButton(const std::string& name);
  ~ImageButton() override;

  // After the caption's properties: the glyph strip, then the single state images and
  // rectangles over it; a widget width or height of 0 takes the normal rectangle's; then
  // the rotation and the transparency threshold.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "ImageButton"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "ImageButton" || ButtonBase::IsKindOf(className);
  }
  // The face over the widget, then the caption.
  void Draw() override;
  // Never transparent while rotated or without a normal image. Otherwise the point, scaled
  // from the widget to the normal rectangle, picks a pixel of that rectangle; its alpha
  // times the widget's alpha (truncated) below the threshold lets the mouse through.
  bool IsTransparentAt(int x, int y) const override;

  // A copy of the image (sharing its texture) shows the state from the source rectangle;
  // null clears the state.
  void SetStateImage(std::size_t state, const aImage* image, const aRect& source);
  const aImage* GetStateImage(std::size_t state) const { return m_images[state].get(); }
  const aRect& GetStateRect(std::size_t state) const { return m_rects[state]; }
  static constexpr std::size_t kNormalImage = kNormal, kDisabledImage = kDisabled, kHoverImage = kHover,
                               kPushedImage = kPushed;

protected:
  // The face for the current state drawn into the rectangle (screen pixels).
  void DrawFace(const aRect& destination) const;

private:
  struct Slots {
    Property image, imageRect, layout, glyphCount, normalImage, disabledImage, hoverImage, pushedImage, normalRect,
        disabledRect, hoverRect, pushedRect, rotAngle, rotCenter, transparentAlpha;
  };

  void CutGlyphStrip(const aImage& image);
  void ReadStateImages();

  Slots m_slots;
  std::array<std::unique_ptr<aImage>, kStateCount> m_images;
  std::array<aRect, kStateCount> m_rects{};
  float m_rotAngle = 0.f;
  float m_rotCenterX = 0.f, m_rotCenterY = 0.f;
  bool m_rotCenterSet = false;
  std::int32_t m_transparentAlpha = 0;
};

} // namespace GUI
