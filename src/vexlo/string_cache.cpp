#include <map>
#include <mutex>
#include <string>

#include "resources/vexlo_ids.h"
#include "vexlo/library_state.h"
#include "vexlo/vexlo.h"

namespace {

// Every text handed out, once per id; map nodes never move, so the pointers stay
// valid until the cache is cleared.
struct StringCache {
  std::mutex lock;
  std::map<UINT, std::string> texts;
};

StringCache cache;

// The library's own identifiers are those of its string table.
#define VX_STRING(id, text) id,
constexpr UINT kLibraryIds[] = {
#include "resources/vexlo_strings.inc"
};
#undef VX_STRING

constexpr bool IsLibraryString(UINT id) {
  for (UINT own : kLibraryIds) {
    if (own == id) return true;
  }
  return false;
}

// The table entry in the ANSI code page, the way LoadStringA converts it, but at
// whatever length the entry has.
int LoadText(HINSTANCE module, UINT id, std::string& text) {
  const wchar_t* wide = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&wide), 0);
  if (length <= 0 || !wide) return 0;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return 0;
  text.assign(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), bytes, nullptr, nullptr);
  return 1;
}

int FindText(UINT id, std::string& text) {
  if (id == IDS_PROFILE_FILE) return ResolveProfilePath(text);
  if (IsLibraryString(id)) return LoadText(library.module, id, text);
  if (!library.program) return 0;
  return LoadText(library.program, id, text);
}

}  // namespace

void ClearStringCache() {
  std::lock_guard guard(cache.lock);
  cache.texts.clear();
}

VEXLOAPI const char* WINAPI UTILGETSTRING(UINT id) {
  std::lock_guard guard(cache.lock);
  if (auto found = cache.texts.find(id); found != cache.texts.end()) return found->second.c_str();
  std::string text;
  if (!FindText(id, text)) return nullptr;
  return cache.texts.emplace(id, std::move(text)).first->second.c_str();
}
