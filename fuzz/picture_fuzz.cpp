// The picture reader and the whole-picture check on arbitrary bytes, as a file named like a
// bitmap: neither may fault, and neither may take more memory or time than the picture budget
// allows (the run's limits fail it). A picture the reader decodes must be one the check finds
// whole, within the budget; a plain bitmap's rows are read as the root window reads them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QtGlobal>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/picture_budget.h"

namespace {

using namespace platform::wallpaper;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "picture_fuzz: %s\n", what);
  std::abort();
}

// The decoders' warnings about damaged input say nothing a run needs.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// The input as a regular file in memory, under a path of its own.
std::string InputFile(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("x.bmp", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    Fail("cannot write the input to memory");
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(DropMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputFile(data, size);
  const QSize screen(640, 480);
  const bool whole = IsWholePictureFile(path);
  ImageFile file(path);
  const QImage image = file.read([&](QSize full) { return DecodeSizeToFill(full, {screen}); });
  if (!image.isNull() && !whole) {
    Fail("a picture the check refused decodes");
  }
  if (!image.isNull() &&
      static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height()) >
          kPictureBudget.pixels) {
    Fail("a picture over the budget decodes");
  }
  const QSize plain = file.plainBitmapSize();
  if (!plain.isEmpty()) {
    if (!whole) {
      Fail("a bitmap the check refused has rows to read");
    }
    const QRect shown = CoverSourceRect(plain, screen);
    QImage part(shown.size(), QImage::Format_RGB32);
    if (!part.isNull()) {
      file.readPlainRows(shown, part.bits(), part.bytesPerLine());
    }
  }
  return 0;
}
