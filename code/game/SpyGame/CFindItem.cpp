/*
 * Keeps four action flags for one item and judges the item complete by the single flag its kind
 * names. Saving and loading use the same field order, which must change in both together.
 */
#include "game/SpyGame/CFindItem.h"

#include "game/SaveLoadEntity.h"

bool CFindItem::IsCompleted() const {
  // The kind is compared whole, not bit by bit: 3 (pick and click) matches no case and never
  // completes.
  switch (kind) {
  case kPick:
    return picked;
  case kClick:
    return clicked;
  case kUse:
    return used;
  case kApply:
    return applied;
  default:
    return false;
  }
}

void CFindItem::Reset() { picked = clicked = used = applied = false; }

// Sets the flag whether or not the item's kind asks for it.
bool CFindItem::SetFlag(std::int32_t action) {
  switch (action) {
  case kPick:
    picked = true;
    return true;
  case kClick:
    clicked = true;
    return true;
  case kUse:
    used = true;
    return true;
  case kApply:
    applied = true;
    return true;
  default:
    return false;
  }
}

void CFindItem::SaveToBuffer(SaveLoadSystem&, SaveWriter& out) const {
  out.writeString(name);
  out.writeInt32(kind);
  out.writeBool(picked);
  out.writeBool(clicked);
  out.writeBool(used);
  out.writeBool(applied);
}

void CFindItem::LoadFromBuffer(SaveLoadSystem&, SaveReader& in) {
  name = in.readString();
  kind = in.readInt32();
  picked = in.readBool();
  clicked = in.readBool();
  used = in.readBool();
  applied = in.readBool();
}
