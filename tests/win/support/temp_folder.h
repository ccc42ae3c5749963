/*
 * Gives a test its own folder on disk and a way to put the current directory back. TempFolder
 * creates the folder when constructed and deletes the whole tree when destroyed;
 * CurrentDirectoryGuard does the same kind of pairing for the working directory.
 */
#pragma once
// A fresh folder under the temporary directory for one test, removed with its files.
#include <windows.h>

#include <string>

class TempFolder {
 public:
  TempFolder() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    // A name already taken makes CreateDirectoryA fail and the number go up: if 5000 exists, 5001
    // is tried. The loop ends only once a folder was made.
    for (unsigned n = GetTickCount(); path_.empty(); ++n) {
      std::string candidate = std::string(base) + "vexlo-shell-" + std::to_string(n);
      if (CreateDirectoryA(candidate.c_str(), nullptr)) path_ = candidate;
    }
  }
  ~TempFolder() { Remove(path_); }
  // A copy would remove the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + "\\" + name; }

 private:
  static void Remove(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = entry.cFileName;
        // Following these two entries would recurse into the folder itself or its parent.
        if (name == "." || name == "..") continue;
        const std::string full = folder + "\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(full);
        else DeleteFileA(full.c_str());
      } while (FindNextFileA(find, &entry));
      // The search is closed first, since its open handle would keep the folder from being
      // removed.
      FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
  }

  std::string path_;
};

// The current directory, restored when the guard ends.
class CurrentDirectoryGuard {
 public:
  // Windows does not remove a process's current directory, so declare the guard after a
  // TempFolder: it then ends first.
  CurrentDirectoryGuard() { GetCurrentDirectoryA(MAX_PATH, saved_); }
  ~CurrentDirectoryGuard() { SetCurrentDirectoryA(saved_); }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;
  std::string Saved() const { return saved_; }

 private:
  char saved_[MAX_PATH] = {};
};

inline std::string CurrentDirectory() {
  char path[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, path);
  return path;
}
