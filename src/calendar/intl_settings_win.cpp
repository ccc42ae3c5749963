#include <windows.h>

#include "calendar/intl_settings.h"

namespace {

constexpr char kSection[] = "intl";

size_t GetWinIniString(void*, const char* key, const char* fallback, char* out,
                       size_t capacity) {
  return GetProfileStringA(kSection, key, fallback, out, static_cast<DWORD>(capacity));
}

int32_t GetWinIniInt(void*, const char* key, int32_t fallback) {
  return static_cast<int32_t>(GetProfileIntA(kSection, key, fallback));
}

}  // namespace

int LoadIntlSettings() {
  const IntlReader reader{nullptr, GetWinIniString, GetWinIniInt};
  return ReadIntlSettings(reader, &intlSettings);
}
