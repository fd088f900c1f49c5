/*
 * Draws an object as a picture of its room and hit-tests it against that picture's pixels.
 * TakeImage looks up both image pointers, CopyFrom takes them over from another object, and the
 * drawing, size and hit code reads them, with null meaning no picture. Picture() chooses between
 * the two for the scaled sizes and the hit test, so these agree on which image is shown. For
 * caption kinds, InitCaptionPicture has to run before InitCaptionSize, which takes its defaults
 * from the loaded picture.
 */
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

#include "game/CResManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "util/aOptionsFile.h"

#include <algorithm>

namespace {

const bool kSpyObjImageRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjImage>();

// ORs the object's blend bits into the graphics server's mode for the life of the scope,
// then puts the mode back as it was.
class BlendScope {
public:
  explicit BlendScope(std::int32_t bits) : m_Server(aGraphServer::getInstance()) {
    if (m_Server) {
      m_Previous = m_Server->getBlendMode();
      // With a mode of 1 and bits of 4 the scope draws with 5, and the destructor puts back 1.
      m_Server->setBlendMode(m_Previous | bits);
    }
  }
  ~BlendScope() {
    if (m_Server)
      m_Server->setBlendMode(m_Previous);
  }
  // A copy would put the mode back a second time, at the end of its own life.
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;

private:
  aGraphServer* m_Server;
  std::int32_t m_Previous = 0;
};

aRect WholeImage(const aImage& image) { return aRect(0, 0, image.getWidth(), image.getHeight()); }

} // namespace

CSpyObjImage::CSpyObjImage() = default;
CSpyObjImage::~CSpyObjImage() = default;

CSpyObject* CSpyObjImage::Create() { return new CSpyObjImage(); }

void CSpyObjImage::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                        const std::string& folder) {
  // The base goes first because TakeImage searches the room that GetRoomName() returns.
  CSpyObject::Init(name, room, ini, folder);
  TakeImage(ini.getValue("Image"), true);
}

void CSpyObjImage::TakeImage(const std::string& imageName, bool logMissing) {
  // Cleared first, so that a return without resources or a failed lookup leaves no pointer to an
  // earlier picture.
  m_Image = m_IconImage = nullptr;
  CResManager* resources = CResManager::getSingleton();
  if (!resources)
    return;
  aImageManager& images = resources->GetImageManager();
  if (logMissing || images.HasImage(imageName, GetRoomName()))
    m_Image = images.GetImage(imageName, GetRoomName());
  if (images.HasImage(imageName + "_icon", GetRoomName()))
    m_IconImage = images.GetImage(imageName + "_icon", GetRoomName());
}

void CSpyObjImage::CopyFrom(const CSpyObject& other) {
  CSpyObject::CopyFrom(other);
  // The cast alone would also accept a derived kind with another class name.
  if (other.GetClassName() != GetClassName())
    return;
  if (const auto* image = dynamic_cast<const CSpyObjImage*>(&other)) {
    m_Image = image->m_Image;
    m_IconImage = image->m_IconImage;
  }
}

float CSpyObjImage::PictureWidth() const { return m_Image ? static_cast<float>(m_Image->getWidth()) : 0.f; }
float CSpyObjImage::PictureHeight() const { return m_Image ? static_cast<float>(m_Image->getHeight()) : 0.f; }

const aImage* CSpyObjImage::Picture() const { return IsIconMode() && m_IconImage ? m_IconImage : m_Image; }

aVector2 CSpyObjImage::GetIconSize() const {
  const aImage* icon = m_IconImage ? m_IconImage : m_Image;
  return icon ? aVector2{static_cast<float>(icon->getWidth()), static_cast<float>(icon->getHeight())} : aVector2{};
}

float CSpyObjImage::GetScaledWidth() const {
  const aImage* picture = Picture();
  return ShownExtent(picture ? static_cast<float>(picture->getWidth()) : 0.f, GetZoom().x);
}

float CSpyObjImage::GetScaledHeight() const {
  const aImage* picture = Picture();
  return ShownExtent(picture ? static_cast<float>(picture->getHeight()) : 0.f, GetZoom().y);
}

bool CSpyObjImage::HitTest(int x, int y) const {
  const aImage* picture = Picture();
  // The flag is true only when the separate icon is tested; icon mode without an icon still tests
  // m_Image and passes false.
  return picture && HitPixels(x, y, kImageProbes, picture != m_Image,
                              [picture](int px, int py) { return picture->getPixel(px, py); });
}

void CSpyObjImage::Render() {
  if (!m_Image)
    return;
  // A named local, so the blend bits last until the draw below is done.
  const BlendScope blend(GetBlendMode());
  const aVector2 zoom = GetZoom(), pivot = GetPivot();
  m_Image->draw(GetPosition(), WholeImage(*m_Image), GetDrawColor(), &zoom, GetAngle(), &pivot, false);
}

void CSpyObjImage::RenderIconPicture() {
  if (m_IconImage)
    m_IconImage->draw(GetPosition(), WholeImage(*m_IconImage), 0xFFFFFFFF, nullptr, 0.f, nullptr, false);
}

void CSpyObjImage::RenderIcon() {
  if (m_IconImage) {
    RenderIconPicture();
    return;
  }
  if (!m_Image)
    return;
  const BlendScope blend(GetBlendMode());
  const aVector2 pivot = GetPivot();
  // Standing in for an icon, the picture keeps its blend, angle and pivot but drops the zoom and
  // draw colour.
  m_Image->draw(GetPosition(), WholeImage(*m_Image), 0xFFFFFFFF, nullptr, GetAngle(), &pivot, false);
}

void CSpyObjImage::InitCaptionPicture(const aOptionsFile& ini) { TakeImage(ini.getString("Image", ""), false); }

void CSpyObjImage::InitCaptionSize(const aOptionsFile& ini) {
  // Clamped before the cast: a width of -5 would otherwise become 4294967291.
  if (m_Image)
    SetUnscaledSize(static_cast<std::uint32_t>(std::max(ini.getInt("Width", m_Image->getWidth()), 0)),
                    static_cast<std::uint32_t>(std::max(ini.getInt("Height", m_Image->getHeight()), 0)));
  else
    SetUnscaledSize(static_cast<std::uint32_t>(std::max(ini.getIntValue("Width"), 0)),
                    static_cast<std::uint32_t>(std::max(ini.getIntValue("Height"), 0)));
}

bool CSpyObjImage::HitCaption(int x, int y) const {
  // The qualified calls bypass virtual dispatch, so an override of HitTest can call this without
  // recursing into itself.
  return m_Image ? CSpyObjImage::HitTest(x, y) : CSpyObject::HitTest(x, y);
}
