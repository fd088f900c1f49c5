#pragma once
// The base of every button: a caption (aligned, multi-line, with a push offset and a colour
// per state) and the pushed state, held while the left mouse button that went down on the
// button is not released. Abstract in use: scripts create only the concrete kinds.
#include "gui/Color.h"
#include "gui/Widget.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

class FontPainter;

class ButtonBase : public Widget {
public:
  // Text draw flags: glyph positions rounded to whole pixels.
  static constexpr std::uint32_t kForceIntXY = 16;

  // One line of a laid-out caption: its text and its top-left corner on screen.
  struct CaptionLine {
    std::u16string text;
    float x = 0.f;
    float y = 0.f;
  };

  explicit ButtonBase(const std::string& name);

  // After the widget's own properties: TextColor, then the single colours (so they override
  // the matching part of TextColor), extent, push offset, alignments, line spacing and
  // ForceIntXY.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "ButtonBase"; }
  bool IsKindOf(const std::string& className) const override { return className == "ButtonBase"; }
  // The caption over the whole widget.
  void Draw() override;
  // Pushed when the button is the left one; then the widget's own handler.
  void OnMouseDown(MouseEventArgs& args) override;
  // No longer pushed; then the widget's own handler (which may raise Click).
  void OnMouseUp(MouseEventArgs& args) override;
  // A move without the left button held means the release never reached the button (it was
  // disabled meanwhile, or the GUI server forgot it): no longer pushed. Then the widget's
  // own handler.
  void OnMouseMove(MouseEventArgs& args) override;

  // Colours as ARGB, each byte / 255.
  void SetNormalTextColor(std::uint32_t argb) { m_colors[kNormal] = Color::FromArgb(argb); }
  void SetDisabledTextColor(std::uint32_t argb) { m_colors[kDisabled] = Color::FromArgb(argb); }
  void SetHoverTextColor(std::uint32_t argb) { m_colors[kHover] = Color::FromArgb(argb); }
  void SetPushedTextColor(std::uint32_t argb) { m_colors[kPushed] = Color::FromArgb(argb); }
  void SetTextColors(std::uint32_t normal, std::uint32_t hover, std::uint32_t pushed, std::uint32_t disabled);
  // Enabled (with the ancestors): the pushed colour while pushed, else the normal colour
  // blended toward the hover colour by the hover level. Disabled: the disabled colour. Its
  // alpha is taken times the widget's effective alpha, so the caption fades with the button.
  std::uint32_t GetTextColor() const;

  bool IsPushed() const { return m_pushed; }
  std::int32_t GetTextHorzAlign() const { return m_horzAlign; }
  std::int32_t GetTextVertAlign() const { return m_vertAlign; }
  void SetTextAlign(std::int32_t horizontal, std::int32_t vertical);
  void SetTextExtent(float x, float y);
  void SetTextPushOffset(float dx, float dy);
  void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
  std::uint32_t GetTextDrawFlags() const { return m_textFlags; }

  // The caption's lines (split at LF) placed in the area (screen pixels) by the alignments,
  // the extent and, while pushed, the push offset. Empty without text, font or painter.
  std::vector<CaptionLine> LayoutCaption(const aRect& area) const;

protected:
  enum ButtonState : std::size_t { kNormal, kDisabled, kHover, kPushed, kStateCount };

  // One face drawn for the current state, with its share of the widget's alpha.
  struct FaceLayer {
    ButtonState state = kNormal;
    float alphaFactor = 1.f;
  };
  struct FaceLayers {
    std::array<FaceLayer, 2> layers;
    int count = 0;
  };
  // The faces to draw, given which states have one: the disabled face when disabled; the
  // pushed face when pushed; the normal face with the hover face faded over it when a fade
  // time is set; the hover face alone at hover level 1; else the normal face.
  FaceLayers ChooseFaces(const std::array<bool, kStateCount>& present) const;

  // The widget's font (through its ancestors) prepared at its size, with the painter that
  // measures and draws it; null when either is missing.
  aFont* PrepareFont(FontPainter*& painter) const;
  void DrawCaption(const aRect& area);
  float ExtentX() const { return m_extentX; }
  float ExtentY() const { return m_extentY; }
  float PushDx() const { return m_pushDx; }
  float PushDy() const { return m_pushDy; }

private:
  struct Slots {
    Property horzAlign, vertAlign, pushOffset, extent, color, normalColor, disabledColor, hoverColor, pushedColor,
        lineSpacing, forceIntXY;
  };

  // The caption split into lines and measured: made again only when the text, the font, its
  // size or the line spacing changed, not every frame.
  struct MeasuredCaption {
    std::u16string text;
    const aFont* font = nullptr;
    float fontSize = 0.f;
    float lineHeight = 0.f;
    std::vector<std::u16string> lines;
    std::vector<float> widths;
  };
  // The caption measured (again only after a change); null without text, font or painter,
  // which are set otherwise.
  const MeasuredCaption* MeasureCaption(FontPainter*& painter, aFont*& font) const;
  // The top-left corner of a measured line in the area.
  void PlaceCaptionLine(const MeasuredCaption& measured, const aRect& area, std::size_t index, float& x,
                        float& y) const;

  Slots m_slots;
  mutable MeasuredCaption m_measured;
  std::int32_t m_horzAlign = kAlignCenter;
  std::int32_t m_vertAlign = kAlignMiddle;
  float m_extentX = 0.f, m_extentY = 0.f;
  float m_pushDx = 0.f, m_pushDy = 0.f;
  std::array<Color, kStateCount> m_colors{};
  float m_lineSpacing = 0.f;
  std::uint32_t m_textFlags = kForceIntXY;
  bool m_pushed = false;
};

} // namespace GUI
