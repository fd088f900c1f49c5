#pragma once
// A picture hidden but for a circle around a point, such as a flashlight's beam: inside the
// circle the picture shows (optionally fainter), outside it is invisible. The mask edits the
// texture's CPU copy through the image lock (A8R8G8B8 textures only). A value type: copies
// share the pixel buffers.
#include <cstdint>
#include <memory>
#include <vector>

class aImage;

class cRevealMask {
public:
  using Pixels = std::vector<std::uint32_t>;

  cRevealMask() = default;

  // Keeps the picture as it is (the initial pixels), makes the revealed pixels (each alpha
  // lowered by the reduction, not below 0) and hides the whole picture. left and top are
  // the screen position of its top-left pixel. False when there is no image or it cannot be
  // locked for reading.
  bool Init(aImage* image, std::uint8_t reduction, float left, float top);
  // Pixels nearer to (x, y) than the radius show their revealed colour, the others hide
  // again; dirty when some pixel changed.
  void RevealAt(float x, float y, float radius);
  // Writes the current pixels into the texture when they changed since the last upload.
  void Upload();
  // The whole picture as it was at Init; the current pixels stay.
  void Restore();
  // Every current pixel hidden, and written into the texture.
  void HideAll();

  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  bool IsDirty() const { return m_Dirty; }
  const Pixels* GetCurrentPixels() const { return m_Current.get(); }

private:
  // Copies the pixels into the whole texture; false when it cannot be locked.
  bool WriteTexture(const Pixels& pixels);

  aImage* m_Image = nullptr;
  std::shared_ptr<Pixels> m_Initial;
  std::shared_ptr<Pixels> m_Revealed;
  std::shared_ptr<Pixels> m_Current;
  std::int32_t m_Width = 0;
  std::int32_t m_Height = 0;
  float m_Left = 0.f;
  float m_Top = 0.f;
  bool m_Dirty = false;
};
