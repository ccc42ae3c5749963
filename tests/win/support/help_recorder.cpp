/*
 * Collects the paths of help pages in one shared list instead of opening them, once
 * InstallHelpRecorder has put RecordPage in place; taking the pages empties the list for the next
 * check.
 */
#include "support/help_recorder.h"

#include <utility>

#include "winbase/help.h"

namespace {

std::vector<std::wstring> pages;

int RecordPage(const wchar_t* path) {
  pages.emplace_back(path ? path : L"");
  return 1;
}

}  // namespace

void InstallHelpRecorder() { InstallHelpPageOpener(RecordPage); }

std::vector<std::wstring> TakeHelpPages() { return std::exchange(pages, {}); }

std::wstring TakeHelpPageName() {
  const std::vector<std::wstring> taken = TakeHelpPages();
  if (taken.empty()) return L"";
  // Two pages give "(2 pages)", so a surplus page makes a comparison with a page name fail.
  if (taken.size() > 1) return L"(" + std::to_wstring(taken.size()) + L" pages)";
  const size_t slash = taken.front().find_last_of(L'\\');
  return slash == std::wstring::npos ? taken.front() : taken.front().substr(slash + 1);
}
