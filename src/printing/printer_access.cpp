#include "printing/printer_access.h"

#include <winspool.h>

#include <array>
#include <map>

#include "base/pending_message.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "winbase/system_library.h"

namespace {

constexpr size_t kDeviceEntryCapacity = 256;
constexpr size_t kDevicesValueCapacity = 512;
constexpr size_t kDevicesKeysCapacity = 4096;

// The spooler's calls come from winspool.drv, loaded at the first printer operation
// (reading WIN.INI's printer entries included) rather than with the program. Without the
// library every call fails as the spooler would without a printer.
struct SpoolerCalls {
  decltype(OpenPrinterW)* open = nullptr;
  decltype(ClosePrinter)* close = nullptr;
  decltype(SetPrinterW)* set = nullptr;
  decltype(GetPrinterW)* get = nullptr;
  decltype(DocumentPropertiesW)* documentProperties = nullptr;
  decltype(PrinterProperties)* printerProperties = nullptr;
};

const SpoolerCalls& Spooler() {
  static const SpoolerCalls calls = [] {
    SpoolerCalls bound;
    HMODULE spooler = LoadSystemLibrary(L"winspool.drv");
    bound.open = BindCall<decltype(OpenPrinterW)>(spooler, "OpenPrinterW");
    bound.close = BindCall<decltype(ClosePrinter)>(spooler, "ClosePrinter");
    bound.set = BindCall<decltype(SetPrinterW)>(spooler, "SetPrinterW");
    bound.get = BindCall<decltype(GetPrinterW)>(spooler, "GetPrinterW");
    bound.documentProperties = BindCall<decltype(DocumentPropertiesW)>(spooler, "DocumentPropertiesW");
    bound.printerProperties = BindCall<decltype(PrinterProperties)>(spooler, "PrinterProperties");
    return bound;
  }();
  return calls;
}

BOOL SpoolOpenPrinter(LPWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults) {
  if (Spooler().open) return Spooler().open(name, printer, defaults);
  *printer = nullptr;
  return FALSE;
}

BOOL SpoolClosePrinter(HANDLE printer) { return Spooler().close ? Spooler().close(printer) : FALSE; }

BOOL SpoolSetPrinter(HANDLE printer, DWORD level, BYTE* info, DWORD command) {
  return Spooler().set ? Spooler().set(printer, level, info, command) : FALSE;
}

BOOL SpoolGetPrinter(HANDLE printer, DWORD level, BYTE* info, DWORD size, DWORD* needed) {
  if (Spooler().get) return Spooler().get(printer, level, info, size, needed);
  *needed = 0;
  return FALSE;
}

LONG SpoolDocumentProperties(HWND owner, HANDLE printer, LPWSTR device, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
  return Spooler().documentProperties ? Spooler().documentProperties(owner, printer, device, out, in, mode) : -1;
}

BOOL SpoolPrinterProperties(HWND owner, HANDLE printer) {
  return Spooler().printerProperties ? Spooler().printerProperties(owner, printer) : FALSE;
}

// WIN.INI's printer entries are read only once the spooler library is loaded: under Wine
// that library writes the system's print queues into "devices" and "PrinterPorts" when it
// loads, so a prefix in which it never ran has no printers at all, and one in which it
// last ran before a queue was added lacks that queue.
void LoadSpoolerBeforeReadingPrinters() { (void)Spooler(); }

std::string ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, size_t capacity) {
  LoadSpoolerBeforeReadingPrinters();
  std::vector<wchar_t> buffer(capacity, L'\0');
  GetProfileStringW(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()));
  return NarrowPath(buffer.data());
}

// Owns a printer handle of OpenPrinter.
struct PrinterHandle {
  HANDLE handle = nullptr;
  explicit PrinterHandle(const std::wstring& device) {
    if (!SpoolOpenPrinter(const_cast<wchar_t*>(device.c_str()), &handle, nullptr)) handle = nullptr;
  }
  ~PrinterHandle() {
    if (handle) SpoolClosePrinter(handle);
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
};

int DriverMissing(const std::string& driver) {
  const std::string file = DriverFileName(driver);
  return !SetPendingMessage(MSG_DRIVER_NOT_FOUND, file.c_str());
}

// The settings chosen in the driver's dialog during this run, by printer: the device
// context and the Print dialog take them, as the driver's own settings were taken once.
// Wine keeps no settings a program sets, so without this a choice would be lost at once.
std::map<std::wstring, std::vector<BYTE>>& ChosenSettings() {
  static std::map<std::wstring, std::vector<BYTE>> chosen;
  return chosen;
}

const DEVMODEW* ChosenSettingsOf(const std::wstring& device) {
  const auto found = ChosenSettings().find(device);
  if (found == ChosenSettings().end() || found->second.size() < sizeof(DEVMODEW)) return nullptr;
  return reinterpret_cast<const DEVMODEW*>(found->second.data());
}

// Keeps settings for this run, and as the printer's default for this user (level 9) and
// for everyone (level 2, which needs the right to administer the printer) where the
// system takes them.
void KeepPrinterSettings(const std::wstring& device, DEVMODEW* settings) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(settings);
  ChosenSettings()[device].assign(bytes, bytes + settings->dmSize + settings->dmDriverExtra);
  PrinterHandle user(device);
  PRINTER_INFO_9W perUser{settings};
  if (user.handle) SpoolSetPrinter(user.handle, 9, reinterpret_cast<BYTE*>(&perUser), 0);
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (!SpoolOpenPrinter(const_cast<wchar_t*>(device.c_str()), &printer, &access)) return;
  DWORD needed = 0;
  SpoolGetPrinter(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed ? needed : 1, 0);
  if (needed && SpoolGetPrinter(printer, 2, info.data(), needed, &needed)) {
    auto* level2 = reinterpret_cast<PRINTER_INFO_2W*>(info.data());
    level2->pDevMode = settings;
    level2->pSecurityDescriptor = nullptr;
    SpoolSetPrinter(printer, 2, info.data(), 0);
  }
  SpoolClosePrinter(printer);
}

}  // namespace

std::string ReadDeviceEntry() {
  return ReadProfile(L"windows", L"device", L"None", kDeviceEntryCapacity);
}

int WriteDeviceEntry(const std::string& entry) {
  return WriteProfileStringW(L"windows", L"device", WidePath(entry.c_str()).c_str()) ? 1 : 0;
}

int GetDefaultPrinter(PrinterFields* fields) {
  PrinterFields found;
  const std::string entry = ReadDeviceEntry();
  if (!fields || !ParseDeviceEntry(entry.c_str(), &found)) {
    if (fields) *fields = {};
    SetPendingMessage(MSG_NO_DEFAULT_PRINTER);
    return 0;
  }
  *fields = found;
  return 1;
}

HDC CreatePrinterDC() {
  PrinterFields printer;
  if (!GetDefaultPrinter(&printer)) return nullptr;
  if (PortIsNone(printer.port.c_str())) {
    SetPendingMessage(MSG_PRINTER_NOT_CONNECTED);
    return nullptr;
  }
  const std::wstring device = WidePath(printer.device.c_str());
  HDC dc = CreateDCW(WidePath(printer.driver.c_str()).c_str(), device.c_str(), WidePath(printer.port.c_str()).c_str(),
                     ChosenSettingsOf(device));
  if (!dc) DriverMissing(printer.driver);
  return dc;
}

int PrinterUsable() {
  HDC dc = CreatePrinterDC();
  if (!dc) return 0;
  DeleteDC(dc);
  return 1;
}

int DefaultPrinterConnected() {
  PrinterFields printer;
  return GetDefaultPrinter(&printer) && !PortIsNone(printer.port.c_str());
}

std::vector<InstalledPrinter> InstalledPrinters() {
  std::vector<InstalledPrinter> printers;
  LoadSpoolerBeforeReadingPrinters();
  std::vector<wchar_t> keys(kDevicesKeysCapacity, L'\0');
  const DWORD length = GetProfileStringW(L"devices", nullptr, L"", keys.data(), static_cast<DWORD>(keys.size()));
  for (DWORD at = 0; at < length && keys[at];) {
    const wchar_t* key = keys.data() + at;
    const size_t keyLength = wcslen(key);
    printers.push_back({NarrowPath(key), ReadProfile(L"devices", key, L"", kDevicesValueCapacity)});
    at += static_cast<DWORD>(keyLength + 1);
  }
  return printers;
}

int AnyPrinterInstalled() {
  for (const InstalledPrinter& printer : InstalledPrinters()) {
    if (!ConnectedPorts(printer.value.c_str()).empty()) return 1;
  }
  return 0;
}

int CallExtDeviceMode(std::vector<BYTE>* out, const DEVMODEW* in, DWORD mode) {
  if (mode == 0 || ((mode & DM_OUT_BUFFER) && !out) || ((mode & DM_IN_BUFFER) && !in)) return 0;
  PrinterFields printer;
  if (!GetDefaultPrinter(&printer)) {
    ClearPendingMessage();
    return 0;
  }
  const std::wstring device = WidePath(printer.device.c_str());
  PrinterHandle handle(device);
  if (!handle.handle) return 0;
  const LONG size = SpoolDocumentProperties(nullptr, handle.handle, const_cast<wchar_t*>(device.c_str()), nullptr,
                                        nullptr, 0);
  if (size <= 0) return 0;
  std::vector<BYTE> buffer(static_cast<size_t>(size), 0);
  const DEVMODEW* chosen = ChosenSettingsOf(device);
  if (!in && chosen) {
    in = chosen;
    mode |= DM_IN_BUFFER;
  }
  const LONG result = SpoolDocumentProperties(nullptr, handle.handle, const_cast<wchar_t*>(device.c_str()),
                                          reinterpret_cast<DEVMODEW*>(buffer.data()), const_cast<DEVMODEW*>(in),
                                          mode);
  if (result < 0) return 0;
  if (out) *out = std::move(buffer);
  return 1;
}

int DefaultPrinterOrientation() {
  std::vector<BYTE> record;
  if (!CallExtDeviceMode(&record, nullptr, DM_OUT_BUFFER) || record.size() < sizeof(DEVMODEW)) return 0;
  const DEVMODEW* mode = reinterpret_cast<const DEVMODEW*>(record.data());
  if (!(mode->dmFields & DM_ORIENTATION)) return 0;
  return mode->dmOrientation == DMORIENT_LANDSCAPE ? 2 : mode->dmOrientation == DMORIENT_PORTRAIT ? 1 : 0;
}

int CallDeviceMode(HWND owner, const std::string& device, const std::string& driver, const std::string& port) {
  (void)port;
  const std::wstring name = WidePath(device.c_str());
  PrinterHandle handle(name);
  if (!handle.handle) return DriverMissing(driver);
  if (SpoolPrinterProperties(owner, handle.handle)) return 1;
  if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
    // A system with the printer's own property sheet that still failed: nothing shown.
    SetPendingMessage(MSG_DRIVER_INVALID, DriverFileName(driver).c_str());
    return 0;
  }
  // Without PrinterProperties (Wine) the driver's document settings stand in: shown,
  // then kept as this user's settings of the printer.
  const LONG size = SpoolDocumentProperties(owner, handle.handle, const_cast<wchar_t*>(name.c_str()), nullptr, nullptr, 0);
  if (size <= 0) {
    SetPendingMessage(MSG_DRIVER_INVALID, DriverFileName(driver).c_str());
    return 0;
  }
  std::vector<BYTE> current(static_cast<size_t>(size), 0);
  std::vector<BYTE> answered(static_cast<size_t>(size), 0);
  auto* currentMode = reinterpret_cast<DEVMODEW*>(current.data());
  auto* chosenMode = reinterpret_cast<DEVMODEW*>(answered.data());
  const DEVMODEW* kept = ChosenSettingsOf(name);
  if (SpoolDocumentProperties(owner, handle.handle, const_cast<wchar_t*>(name.c_str()), currentMode,
                          const_cast<DEVMODEW*>(kept), DM_OUT_BUFFER | (kept ? DM_IN_BUFFER : 0)) < 0) {
    SetPendingMessage(MSG_DRIVER_INVALID, DriverFileName(driver).c_str());
    return 0;
  }
  const LONG answer = SpoolDocumentProperties(owner, handle.handle, const_cast<wchar_t*>(name.c_str()), chosenMode,
                                          currentMode, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
  if (answer == IDOK) KeepPrinterSettings(name, chosenMode);
  return 1;
}
