#pragma once
// The kind "text": a block of localised text laid out by its own GUI static text (word wrap,
// alignment, inline colour, size and font tags) inside the object's borders, over a picture
// or a filled box. The widget is the object's alone, in no widget tree; its font size and
// line spacing follow the object's zoom, and its box the object's scaled size.
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

#include <memory>

class aFont;
class aGDI;

namespace GUI {
class StaticText;
}

class CSpyObjText : public CSpyObjImage {
public:
  // The text widget's font size and line spacing at zoom (1, 1) are (1 + 1) x this x the keys.
  static constexpr float kFontZoomFactor = 0.5555555f;

  CSpyObjText();
  ~CSpyObjText() override;

  static std::string GetClassStaticName() { return "text"; }
  static CSpyObject* Create();

  // After the object record: the text (UTF-16 units ended by a zero unit), the current width
  // and height and the text colour; then the zoom, position, text and colour are applied.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // The settings and state of the other text object and a new widget with its text, runs
  // and layout settings.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  // Nothing when the colour is 0; the picture as an image object draws it, else a filled box.
  void Render() override;
  // The widget in the text colour times the object's alpha.
  void RenderOverlay() override;
  void RenderIcon() override { RenderIconPicture(); }
  // The widget's layout, also while paused.
  void Update(float dt) override;
  bool HitTest(int x, int y) const override { return HitCaption(x, y); }
  void ResetToInitial() override;
  // The widget goes inside the borders at the position.
  void SetPosition(const aVector2& position) override;
  // Resizes the box to Width and Height times the zoom, the widget's font size and line
  // spacing to the keys times (zoom x + zoom y) x 0.5555555; with keepCentre the box grows
  // about its centre.
  void SetZoom(const aVector2& zoom, bool keepCentre) override;
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;
  // Sets the widget's text and lays it out at once.
  void SetText(const std::u16string& text) override;
  std::u16string GetText() const override;

  // ---- appended ----
  virtual void SetTextColor(std::uint32_t argb) { m_TextColor = argb; }
  virtual std::uint32_t GetTextColor() const { return m_TextColor; }
  // The widget's own font and font size.
  virtual aFont* GetFont() const;
  virtual float GetFontScale() const;
  virtual void GetTextFormat(std::int32_t& horzFormatting, std::int32_t& vertFormatting, std::int32_t& horzBorder,
                             std::int32_t& vertBorder) const;

  const GUI::StaticText* GetWidget() const { return m_Widget.get(); }
  float GetCurrentWidth() const { return m_CurrentWidth; }
  float GetCurrentHeight() const { return m_CurrentHeight; }

private:
  aGDI* m_GDI = nullptr; // the resource manager's
  std::string m_FontName;
  float m_FontSize = 1.f;
  float m_LineSpacing = 0.f;
  std::int32_t m_HorzFormatting;
  std::int32_t m_VertFormatting;
  std::string m_TextKey;
  std::uint32_t m_InitialTextColor = 0xFFFFFFFF;
  std::int32_t m_HorzBorder = 0;
  std::int32_t m_VertBorder = 0;
  bool m_WordWrap = true;
  std::shared_ptr<GUI::StaticText> m_Widget;
  float m_CurrentWidth = 0.f;
  float m_CurrentHeight = 0.f;
  std::uint32_t m_TextColor = 0xFFFFFFFF;
};
