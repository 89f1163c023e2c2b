/*
 * Takes edit text from code, which also tells the peer, or from the user, which is already on
 * screen.
 */
#include "ui/edit.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

void Edit::setText(std::string text) {
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  if (auto* editPeer = static_cast<EditPeer*>(peer())) {
    editPeer->textChanged();
  }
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
  // No empty check here, because runReported skips an empty handler itself.
  runReported(onChange);
}

}  // namespace ui
