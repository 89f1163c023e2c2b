#include "ui/control.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Control::Control(Form& owner, std::string name, Control* parent)
    : Component(std::move(name)), owner_(owner), parent_(parent) {
  owner.addControl(*this);
}

void Control::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

void Control::runReported(const NotifyEvent& handler) {
  if (handler) {
    owner_.application().runReported([&] { handler(*this); });
  }
}

}  // namespace ui
