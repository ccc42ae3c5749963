#include "themes/pack_manager.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/book_modes.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/string_source.h"
#include "calendar/day_number.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "themes/expiry_notice.h"
#include "themes/pack_profile.h"
#include "themes/pack_table.h"
#include "themes/theme_tab.h"
#include "vexlo/vexlo.h"
#include "views/theme_mode.h"
#include "winbase/book_geometry.h"

namespace {

constexpr int kNoDefaultPack = -1;

const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

// Sets the message and shows it at once, so each pack's refusal comes before the next
// pack is tried.
template <typename... Args>
void Report(uint16_t id, Args... args) {
  SetPendingMessage(id, args...);
  ReportPendingMessage();
}

// A string of the pack module; empty when it has none.
std::string PackString(HINSTANCE pack, UINT id, size_t capacity) {
  std::vector<char> text(capacity, '\0');
  if (!pack || !LoadStringA(pack, id, text.data(), static_cast<int>(capacity))) return {};
  return text.data();
}

// Refuses a pack built for another version of the contract: 1 when it may be used.
int CheckPackVersion(HINSTANCE library, const char* name) {
  const std::string version = PackString(library, TPS_VERSION, TP_VERSION_CAPACITY);
  char field[8] = {};
  UTILVERSION(field, 1, version.c_str());
  if (UTILVERSION(field, 6, Text(IDS_FILE_VERSION))) {
    Report(MSG_PACK_TOO_NEW, name);
    return 0;
  }
  if (UTILVERSION(field, 2, Text(IDS_PROGRAM_VERSION))) {
    Report(MSG_PACK_TOO_OLD, name);
    return 0;
  }
  return 1;
}

template <typename Proc>
Proc BindOrdinal(HMODULE library, int ordinal) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(
      GetProcAddress(library, MAKEINTRESOURCEA(ordinal))));
}

// Loads and checks the pack of key index; fills the next table entry when it passes.
void LoadOnePack(const ProfileSection& packs, int index, const std::string& key) {
  const std::string name = SectionText(packs, key.c_str(), "", TP_SECTION_CAPACITY);
  // The pack's own section holds its path and its notice flags: read once for both.
  const ProfileSection own = name.empty() ? ProfileSection{} : ReadPackSection(name.c_str());
  const std::string master = SectionText(own, Text(IDS_MASTER_KEY), "", kProfilePathCapacity);
  const std::string path = ResolvePackPath(master, ProfileFileName());
  if (name.empty() || !PackFileExists(path)) {
    Report(MSG_PACK_MISSING, name.c_str());
    return;
  }
  HMODULE library = LoadLibraryW(WidePath(path.c_str()).c_str());
  if (!library) return;
  if (!CheckPackVersion(library, name.c_str())) {
    FreeLibrary(library);
    return;
  }
  ThemePackEntry entry;
  entry.library = library;
  entry.iniIndex = index;
  entry.tpInitialize = BindOrdinal<TPINITIALIZEPROC>(library, TP_ORDINAL_INITIALIZE);
  entry.tpTerminate = BindOrdinal<TPTERMINATEPROC>(library, TP_ORDINAL_TERMINATE);
  entry.tpSetDate = BindOrdinal<TPSETDATEPROC>(library, TP_ORDINAL_SETDATE);
  entry.tpSetActive = BindOrdinal<TPSETACTIVEPROC>(library, TP_ORDINAL_SETACTIVE);
  if (!entry.tpInitialize || !entry.tpTerminate || !entry.tpSetDate || !entry.tpSetActive) {
    Report(MSG_PACK_CANNOT_OPEN, name.c_str());
    FreeLibrary(library);
    return;
  }
  std::snprintf(entry.name.data(), entry.name.size(), "%s", name.c_str());
  ThemePackTable& table = themePacks;
  table.entries[table.packCount] = entry;
  CheckExpiryNotices(library, name.c_str(), own);
  AppendMenuW(table.themesMenu, MF_STRING | MF_UNCHECKED, IDM_THEME_FIRST + table.packCount,
              WideText(name.c_str()).c_str());
  ++table.packCount;
}

// The profile's default pack in its section "Internal", clamped to the table.
int DefaultPackIndex(const ProfileSection& internal) {
  const int stored = SectionInteger(internal, Text(IDS_DEFAULT_PACK_KEY), kNoDefaultPack);
  return stored < 0 || stored >= themePacks.packCount ? 0 : stored;
}

// Every start selects the default pack, mostly the one already stored: the profile file
// is written again only when the choice differs from it. internal is the section as just
// read, when the caller has it.
void WriteDefaultPack(int pack, const ProfileSection* internal) {
  char value[16];
  std::snprintf(value, sizeof value, "%d", pack);
  const char* section = Text(IDS_INTERNAL_SECTION);
  const char* key = Text(IDS_DEFAULT_PACK_KEY);
  const std::string stored =
      internal ? SectionText(*internal, key, "", sizeof value) : ProfileText(section, key, "", sizeof value);
  if (stored == value) return;
  WriteProfileText(section, key, value);
}

void CheckPackItem(int pack, bool checked) {
  if (!themePacks.themesMenu) return;
  CheckMenuItem(themePacks.themesMenu, IDM_THEME_FIRST + pack, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Initializes entry pack against the Theme view and tells it the day the book shows.
void StartPack(HWND mainWindow, const ThemePackEntry& pack) {
  const BookGeometry& book = BookMetrics();
  const RECT page{0, 0, book.bookWidth, book.bookHeight};
  RECT picture{};
  GetThemePictureRect(&picture);
  InflateRect(&picture, -1, -1);
  HWND theme = GetDlgItem(mainWindow, VIEW_ID_BASE + MODE_THEME);
  pack.tpInitialize(theme, pack.library, &picture, &page, TP_PICTURE_CHILD_ID, pack.name.data());
  CalendarDate date{};
  DayNumberToDate(shell.currentDay, &date);
  pack.tpSetDate(date.day, date.month, date.year);
  if (shell.currentMode == MODE_THEME) ActivateThemeViewPack();
  ApplyThemeTabLook(mainWindow, pack.library);
}

int CopyPackString(UINT id, size_t limit, char* buffer, size_t capacity) {
  if (!buffer || !capacity) return 0;
  buffer[0] = '\0';
  const ThemePackEntry& pack = CurrentThemePack();
  if (!pack.library) return 0;
  const size_t room = capacity < limit ? capacity : limit;
  if (!LoadStringA(pack.library, id, buffer, static_cast<int>(room))) buffer[0] = '\0';
  return buffer[0] != '\0';
}

}  // namespace

int LoadThemePacks(HWND mainWindow) {
  ThemePackTable& table = themePacks;
  HMENU menu = GetMenu(mainWindow);
  HMENU popup = CreatePopupMenu();
  if (!popup) return 0;
  const int items = menu ? GetMenuItemCount(menu) : 0;
  const std::wstring title = WideText(Text(IDS_THEMES_MENU));
  if (!menu || items <= 0 ||
      !InsertMenuW(menu, static_cast<UINT>(items - 1), MF_BYPOSITION | MF_POPUP | MF_STRING,
                   reinterpret_cast<UINT_PTR>(popup), title.c_str())) {
    DestroyMenu(popup);
    return 0;
  }
  table.themesMenu = popup;
  // At start-up the window is not shown yet and draws its menu bar when it is.
  if (IsWindowVisible(mainWindow)) DrawMenuBar(mainWindow);
  // One read of the section gives the packs' names and their sections' names.
  const ProfileSection packs = ReadPackSection(Text(IDS_THEME_PACKS_SECTION));
  const std::vector<std::string> keys = SectionKeyNames(packs);
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (i == kMaxThemePacks) {
      Report(MSG_TOO_MANY_PACKS, kMaxThemePacks);
      break;
    }
    LoadOnePack(packs, i, keys[static_cast<size_t>(i)]);
  }
  return 1;
}

int SelectThemePack(HWND mainWindow, int pack) {
  ThemePackTable& table = themePacks;
  if (pack == table.currentPack && table.packInitialized) return 1;
  // Choosing the default reads section "Internal" once for the choice and the check.
  std::optional<ProfileSection> internal;
  if (pack < 0 || pack >= table.packCount) {
    internal = ReadPackSection(Text(IDS_INTERNAL_SECTION));
    pack = DefaultPackIndex(*internal);
  }
  CheckPackItem(table.currentPack, false);
  const ThemePackEntry& previous = CurrentThemePack();
  if (previous.library && table.packInitialized && previous.tpTerminate) previous.tpTerminate(mainWindow);
  table.packInitialized = 1;
  table.currentPack = pack;
  WriteDefaultPack(pack, internal ? &*internal : nullptr);
  CheckPackItem(pack, true);
  const ThemePackEntry& current = CurrentThemePack();
  if (current.library && current.tpInitialize) StartPack(mainWindow, current);
  return 1;
}

void UnloadThemePacks(HWND mainWindow) {
  ThemePackTable& table = themePacks;
  for (int i = 0; i < table.packCount; ++i) {
    ThemePackEntry& pack = table.entries[static_cast<size_t>(i)];
    if (pack.tpTerminate) pack.tpTerminate(mainWindow);
    if (pack.library) FreeLibrary(pack.library);
  }
  // The popup belongs to the main menu, which destroys it with the window.
  table = ThemePackTable{};
}

int PackSectionName(char* buffer, size_t capacity) {
  if (!buffer || !capacity) return 0;
  const ThemePackEntry& pack = CurrentThemePack();
  std::snprintf(buffer, capacity, "%s", pack.library ? pack.name.data() : "");
  return buffer[0] != '\0';
}

int PackCreditsLine(char* buffer, size_t capacity) {
  return CopyPackString(TPS_CREDITS_LINE, TP_CREDITS_CAPACITY, buffer, capacity);
}

int PackAnimationTag(char* buffer, size_t capacity) {
  return CopyPackString(TPS_ANIMATION_TAG, TP_ANIMATION_TAG_CAPACITY, buffer, capacity);
}
