// The interval's conversion against the reference: the same value or the same refusal, and a
// refusal raises the conversion's message with the text in it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/integer_text.h"
#include "fuzz/interval_reference.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "interval_fuzz: %s for text '%s'\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* name = fuzz::FirstReferenceMismatch()) {
    std::fprintf(stderr, "interval_fuzz: the reference disagrees with the table at '%s'\n", name);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto value = app::ParseInteger(text);
  if (value != fuzz::ReferenceInteger(text)) {
    Fail("the conversion and the reference disagree", text);
  }
  try {
    if (app::StrToInt(text) != value) {
      Fail("StrToInt gave a value that ParseInteger did not", text);
    }
  } catch (const ui::Exception& e) {
    // what() ends at the first zero byte, which a typed text never holds.
    const std::string message = "'" + text + "' is not a valid integer value";
    if (value || e.what() != std::string_view(message.c_str())) {
      Fail("StrToInt raised the wrong error", text);
    }
  }
  return 0;
}
