#include <windows.h>

#include <array>
#include <cstring>
#include <cwchar>

#include "calendar/intl_settings.h"

// WIN.INI's section "intl" lives in the registry on the systems the program runs on: the
// file's IniFileMapping entry names the key ("USR:Control Panel\International"), and
// GetProfileString looks that mapping up again for every key it is asked for, nine trips
// to the server each under Wine. The reader follows the mapping once and reads the values
// from the key. Whatever it cannot answer exactly as GetProfileString would (a mapping of
// another form, a value the key lacks, a value that is not short plain text) it leaves to
// GetProfileString, so the settings come out the same either way.
namespace {

constexpr char kSection[] = "intl";
constexpr wchar_t kMappingKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini";
constexpr wchar_t kUserPrefix[] = L"USR:";
// Mapped keys longer than this are left to GetProfileString.
constexpr DWORD kMappingCapacity = 260;
// Values longer than this (in characters) are left to GetProfileString.
constexpr DWORD kValueCapacity = 64;

// The key holding section "intl", when win.ini maps the whole section to one key of the
// current user; nullptr when the mapping is absent or of another form.
HKEY OpenMappedIntlKey() {
  HKEY mapping = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMappingKey, 0, KEY_READ, &mapping) != ERROR_SUCCESS) return nullptr;
  // A subkey named after the section maps its keys one by one.
  HKEY perKey = nullptr;
  const bool mappedPerKey = RegOpenKeyExW(mapping, L"intl", 0, KEY_READ, &perKey) == ERROR_SUCCESS;
  if (mappedPerKey) RegCloseKey(perKey);
  std::array<wchar_t, kMappingCapacity + 1> path{};
  DWORD type = 0;
  DWORD bytes = static_cast<DWORD>((path.size() - 1) * sizeof(wchar_t));
  const LSTATUS read =
      RegQueryValueExW(mapping, L"intl", nullptr, &type, reinterpret_cast<BYTE*>(path.data()), &bytes);
  RegCloseKey(mapping);
  if (mappedPerKey || read != ERROR_SUCCESS || type != REG_SZ) return nullptr;
  // The modifiers "!", "#" and "@" change how the file is written and copied, not where
  // a value present in the key is read from.
  const wchar_t* p = path.data();
  while (*p == L'!' || *p == L'#' || *p == L'@') ++p;
  const size_t prefix = std::wcslen(kUserPrefix);
  if (std::wcsncmp(p, kUserPrefix, prefix) != 0) return nullptr;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, p + prefix, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

// The value of name in key when it is plain ASCII text of fewer than capacity characters,
// copied into out; 0 when the value must be asked for through GetProfileString.
int ReadPlainValue(HKEY key, const char* name, char* out, size_t capacity) {
  if (!key || !capacity) return 0;
  std::array<wchar_t, 32> wideName{};
  for (size_t i = 0; name[i]; ++i) {
    if (i + 1 >= wideName.size()) return 0;
    wideName[i] = static_cast<unsigned char>(name[i]);
  }
  std::array<wchar_t, kValueCapacity + 1> value{};
  DWORD type = 0;
  DWORD bytes = static_cast<DWORD>((value.size() - 1) * sizeof(wchar_t));
  if (RegQueryValueExW(key, wideName.data(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return 0;
  }
  const size_t length = std::wcslen(value.data());
  if (length >= capacity) return 0;
  for (size_t i = 0; i < length; ++i) {
    if (value[i] >= 0x80) return 0;
    out[i] = static_cast<char>(value[i]);
  }
  out[length] = '\0';
  return 1;
}

size_t GetIntlString(void* context, const char* name, const char* fallback, char* out, size_t capacity) {
  if (ReadPlainValue(static_cast<HKEY>(context), name, out, capacity)) return std::strlen(out);
  return GetProfileStringA(kSection, name, fallback, out, static_cast<DWORD>(capacity));
}

// GetProfileInt reads the value's leading number in any base it recognises; plain
// decimal digits, the values the system writes, are read here.
int32_t GetIntlInt(void* context, const char* name, int32_t fallback) {
  std::array<char, 10> text{};
  if (ReadPlainValue(static_cast<HKEY>(context), name, text.data(), text.size()) && text[0]) {
    int32_t value = 0;
    bool plain = true;
    for (const char* c = text.data(); *c && plain; ++c) {
      plain = *c >= '0' && *c <= '9';
      value = value * 10 + (*c - '0');
    }
    if (plain) return value;
  }
  return static_cast<int32_t>(GetProfileIntA(kSection, name, fallback));
}

}  // namespace

int LoadIntlSettings() {
  HKEY key = OpenMappedIntlKey();
  const IntlReader reader{key, GetIntlString, GetIntlInt};
  const int result = ReadIntlSettings(reader, &intlSettings);
  if (key) RegCloseKey(key);
  return result;
}
