#include "ui/edit.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

void Edit::setText(std::string text) {
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  changed();
  if (!onChange) {
    return;
  }
  if (owner().handleAllocated()) {
    runReported(onChange);
  } else {
    onChange(*this);
  }
}

void Edit::userChange(std::string text) {
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  changed();
  runReported(onChange);
}

}  // namespace ui
