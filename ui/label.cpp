/*
 * Fits a label to its measured caption, keeping its left and top. After loading, it refits on each
 * caption change and tells the peer.
 */
#include "ui/label.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

void Label::fitContent() {
  const TextExtent extent = owner().application().backend().measureText(owner(), caption());
  Rect r = bounds();
  r.width = extent.width;
  r.height = extent.height;
  setBounds(r);
}

void Label::captionChanged() {
  // Before loading, Form::loaded fits every label itself after scaling.
  if (!owner().isLoaded()) {
    return;
  }
  fitContent();
  if (auto* labelPeer = static_cast<LabelPeer*>(peer())) {
    labelPeer->captionChanged();
  }
}

}  // namespace ui
