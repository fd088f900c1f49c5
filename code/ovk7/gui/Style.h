#pragma once
// A nine-part frame cut from one image and drawn around any rectangle, defined by a
// "style" block of a GUI script and looked up by name through the GUI server.
//
// Only the properties are here so far: cutting the parts from the image and drawing them
// (MakeFromScript, Draw) come with the image manager.
#include "gui/PropertySet.h"

namespace GUI {

class Style : public PropertySet {
public:
  Style();

private:
  struct Slots {
    Property image, autoSlice, edgeGlobal, fillType, topLeft, topRight, bottomLeft, bottomRight, left, top, right,
        bottom, interior, edgeLeft, edgeTop, edgeRight, edgeBottom;
  };
  Slots m_slots;
};

} // namespace GUI
