#pragma once
// The kind "strline": one line of localised text in a GUI font over a picture or a filled
// box. The text is placed inside the object's borders by its horizontal and vertical format
// and drawn over every object (RenderOverlay); a text that does not fit its box is logged
// and shown all the same.
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

class aFont;

class CSpyObjStrLine : public CSpyObjImage {
public:
  // Horizontal formats (aFont draw flags): left, centre, right.
  enum HorzFormat : std::int32_t { kLeft = 0, kCenter = 1, kRight = 2 };
  // Vertical formats (aFont draw flags): top, middle, bottom.
  enum VertFormat : std::int32_t { kTop = 0, kMiddle = 4, kBottom = 8 };
  // The font size at zoom (1, 1) is (1 + 1) x this x FontSize.
  static constexpr float kFontZoomFactor = 0.5555555f;

  CSpyObjStrLine();
  ~CSpyObjStrLine() override;

  static std::string GetClassStaticName() { return "strline"; }
  static CSpyObject* Create();

  // After the object record: the text (UTF-16 units ended by a zero unit) and the text colour.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  // Nothing when the colour is 0; the picture as an image object draws it, else a filled box.
  void Render() override;
  // The text, at the font size (zoom x + zoom y) x 0.5555555 x FontSize.
  void RenderOverlay() override;
  // The icon picture alone; nothing without one.
  void RenderIcon() override { RenderIconPicture(); }
  // The picture's pixels when there is a picture, else the rectangle.
  bool HitTest(int x, int y) const override;
  void ResetToInitial() override;
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;
  // Keeps the text; measures it at FontSize and logs when it is wider or higher than the box
  // inside the borders.
  void SetText(const std::u16string& text) override;
  std::u16string GetText() const override { return m_Text; }

  // ---- appended ----
  virtual void SetTextColor(std::uint32_t argb) { m_TextColor = argb; }
  virtual std::uint32_t GetTextColor() const { return m_TextColor; }
  virtual aFont* GetFont() const { return m_Font; }

  float GetFontSize() const { return m_FontSize; }
  std::int32_t GetHorzFormat() const { return m_HorzFormat; }
  std::int32_t GetVertFormat() const { return m_VertFormat; }

private:
  std::string m_FontName;
  aFont* m_Font = nullptr; // the GUI server's
  float m_FontSize = 1.f;
  std::int32_t m_HorzFormat = kLeft;
  std::int32_t m_VertFormat = kTop;
  std::string m_TextKey;
  std::uint32_t m_InitialTextColor = 0xFFFFFFFF;
  std::int32_t m_HorzBorder = 0;
  std::int32_t m_VertBorder = 0;
  std::u16string m_Text;
  std::uint32_t m_TextColor = 0xFFFFFFFF;
};
