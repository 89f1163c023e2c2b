/*
 * Registers each control with its form, redraws the caption on change, scales the bounds, finds
 * the cursor shown over a control by walking up its holders, and runs handlers through the
 * application's error reporting.
 */
#include "ui/control.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Control::Control(Form& owner, std::string name, Control* parent)
    : Component(std::move(name)), owner_(owner), parent_(parent) {
  // Registering here fills the form's list in construction order, and controls outside the
  // keyboard order keep that order.
  owner.addControl(*this);
}

void Control::setCaption(std::string caption) {
  caption_ = std::move(caption);
  captionChanged();
}

void Control::scaleBy(const Scale& scale) {
  // With the ratio 16/13, a left of 8 becomes 10: 8 times 16 is 128, plus 6 is 134, and 134
  // divided by 13 rounds down to 10.
  bounds_ = {scale(bounds_.left), scale(bounds_.top), scale(bounds_.width), scale(bounds_.height)};
}

Cursor Control::shownCursor() const {
  if (cursor_ == Cursor::Default && showsHolderCursor() && parent_ != nullptr) {
    // Climbs the holders until one has its own cursor, does not show its holder's, or has no
    // holder.
    return parent_->shownCursor();
  }
  return cursor_;
}

void Control::runReported(const NotifyEvent& handler) {
  if (handler) {
    owner_.application().runReported([&] { handler(*this); });
  }
}

}  // namespace ui
