// Reading a picture for an X screen: decoded and scaled to the screen's layout, or, for a plain
// bitmap of the screen's size, its file kept for its rows to go to the server as read. The read
// runs beside the round trips that find the layout.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/wallpaper/image_file.h"

namespace platform::wallpaper {

// What the reader needs to know of the screen: its size, its monitors and the layout of its
// pixels.
struct ScreenLayout {
  QSize size;
  std::vector<QRect> monitors;
  QImage::Format format = QImage::Format_Invalid;

  bool operator==(const ScreenLayout&) const = default;
};

using MaybeLayout = std::optional<ScreenLayout>;

// The screen's layout, for a reader that waits for it. It is handed over however the caller
// leaves, none when the screen is unusable, so that the reader always ends.
class ScreenPromise {
 public:
  ScreenPromise() = default;
  ScreenPromise(const ScreenPromise&) = delete;
  ScreenPromise& operator=(const ScreenPromise&) = delete;
  ~ScreenPromise() { set(std::nullopt); }

  void set(MaybeLayout layout) {
    if (!set_) {
      set_ = true;
      promise_.set_value(std::move(layout));
    }
  }
  std::shared_future<MaybeLayout> future() const { return future_; }

 private:
  std::promise<MaybeLayout> promise_;
  std::shared_future<MaybeLayout> future_ = promise_.get_future().share();
  bool set_ = false;
};

// The picture as the screen shows it, in two forms: a plain bitmap of the screen's size is
// shown as it is, so its rows go from the file to the server as they are read, with no
// picture of the whole screen held at all; any other picture is decoded and scaled first.
struct ScreenPicture {
  std::unique_ptr<ImageFile> plain;
  // In the screen's pixel layout.
  QImage scaled;
};

// Reads the picture on a thread of its own, so that decoding and the round trips to the server
// overlap; a plain bitmap, which needs no decoding, and any picture when no thread can be
// started, on the caller's when it asks for the result. Neither form when the picture cannot
// be had or the layout comes as none.
std::future<ScreenPicture> StartReading(const std::string& path,
                                        const std::shared_future<MaybeLayout>& layout);

}  // namespace platform::wallpaper
