#pragma once
// What a credits block holds: pictures from the image manager and texts from the text
// table drawn in a font of the script. An element is configured from the element
// properties the script has set so far (Color, Angle, ImageSize, Font ...), keeps a base
// colour and angle, and is placed, coloured and turned by its block every frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class aFont;
class aImage;
class aImageManager;

namespace UC {

using Properties = std::map<std::string, std::string>;
using FontTable = std::map<std::string, std::unique_ptr<aFont>>;

class ElementBase {
public:
  virtual ~ElementBase() = default;
  // The value of the script command and the element properties; the base reads Color
  // ("%x") and Angle (radians).
  virtual void Load(const std::string& value, const Properties& properties);
  // The script the element comes from, for the log lines of values it cannot use.
  void SetSource(const std::string& source) { m_Source = source; }
  virtual void GetSize(float& width, float& height) const = 0;
  virtual float GetWidth() const;
  virtual float GetHeight() const;
  virtual void Render() = 0;
  virtual void Update(float /*dt*/) {}
  virtual void Reset() {}
  virtual void SetPosition(float x, float y) {
    m_X = x;
    m_Y = y;
  }
  // Elements keep their own size.
  virtual void SetSize(float /*width*/, float /*height*/) {}
  virtual void SetAngle(float angle) { m_Angle = angle; }
  virtual void SetColour(std::uint32_t argb) { m_Colour = argb; }
  virtual float GetBaseAngle() const { return m_BaseAngle; }
  virtual std::uint32_t GetBaseColour() const { return m_BaseColour; }

  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }
  float GetAngle() const { return m_Angle; }
  std::uint32_t GetColour() const { return m_Colour; }

protected:
  std::string m_Source;
  float m_X = 0.f, m_Y = 0.f;
  float m_BaseAngle = 0.f, m_Angle = 0.f;
  std::uint32_t m_BaseColour = 0xFFFFFFFF, m_Colour = 0xFFFFFFFF;
};

// A picture of the image manager (ImageGroup names its list), scaled by ImageSize (each
// factor a number within +-1000, else 1, logged).
class ElementImage : public ElementBase {
public:
  explicit ElementImage(aImageManager* images) : m_ImageManager(images) {}
  void Load(const std::string& name, const Properties& properties) override;
  void GetSize(float& width, float& height) const override;
  void Render() override;

  const aImage* GetImage() const { return m_Image; }

private:
  aImageManager* m_ImageManager;
  aImage* m_Image = nullptr;
  float m_ScaleX = 1.f, m_ScaleY = 1.f;
};

// A text of the text table in a font of the script's [Fonts], at FontSize (a number within
// -1000..100, else 1, logged).
class ElementText : public ElementBase {
public:
  explicit ElementText(const FontTable& fonts) : m_Fonts(fonts) {}
  void Load(const std::string& key, const Properties& properties) override;
  void GetSize(float& width, float& height) const override;
  void Render() override;

  const std::u16string& GetText() const { return m_Text; }

protected:
  void DrawText(float x, float y, std::uint32_t argb) const;

  const FontTable& m_Fonts;
  aFont* m_Font = nullptr;
  std::u16string m_Text;
  float m_FontSize = 1.f;
};

// A text with a fainter copy of itself drifting away from it.
class ElementFloatText : public ElementText {
public:
  explicit ElementFloatText(const FontTable& fonts) : ElementText(fonts) {}
  void Load(const std::string& key, const Properties& properties) override;
  void GetSize(float& width, float& height) const override;
  void Render() override;
  void Update(float dt) override;
  void Reset() override;

  float GetOffsetX() const { return m_OffsetX; }
  float GetOffsetY() const { return m_OffsetY; }

private:
  float m_DX = 50.f, m_DY = 20.f;
  float m_OffsetX = 0.f, m_OffsetY = 0.f;
  float m_SpeedHor = 10.f, m_SpeedVert = 0.f;
  float m_Alpha = 0.3f;
};

} // namespace UC
