// Cases for the initialization-file format, shared by the Linux implementation's tests and the
// Windows ones (GetPrivateProfileStringA / WritePrivateProfileStringA under Wine): plain data,
// portable C++ only.
#pragma once

#include <span>

namespace profile_cases {

struct ReadCase {
  const char* name;
  const char* content;  // nullptr: no file
  const char* section;
  const char* key;
  const char* expected;
};

struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
  // The exact bytes follow our rule of keeping every other line as it was; an implementation that
  // rewrites the whole file (Wine) is held only to the values read back.
  bool inPlaceLayout;
};

std::span<const ReadCase> ReadCases();
std::span<const WriteCase> WriteCases();

}  // namespace profile_cases
