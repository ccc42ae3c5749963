#pragma once
// The Windows default printer as WIN.INI names it ("device" of section "windows", the
// printers of section "devices"), its device context and the driver's own settings.
// Every call reads WIN.INI afresh; failures leave their message pending.
#include <windows.h>

#include <string>
#include <vector>

#include "printing/printer_entries.h"

// Strings of at most 127 characters each; 1 and the three fields, else 0 with "The
// default printer cannot be found." pending.
int GetDefaultPrinter(PrinterFields* fields);

// A device context for the default printer, or nullptr with a message pending (no
// default printer, its port is "None", or the driver makes no context).
HDC CreatePrinterDC();

// 1 when CreatePrinterDC succeeds (the context is deleted again).
int PrinterUsable();

// 1 when there is a default printer whose port is not "None".
int DefaultPrinterConnected();

// 1 when some printer of section "devices" has a port other than "None".
int AnyPrinterInstalled();

// The printers of section "devices", in their order: each device name with its value.
struct InstalledPrinter {
  std::string device;
  std::string value;  // "driver,port,..."
};
std::vector<InstalledPrinter> InstalledPrinters();

// The default printer's settings through its driver (mode: DM_OUT_BUFFER, DM_IN_BUFFER,
// DM_IN_PROMPT ...). out receives the driver's whole record when DM_OUT_BUFFER is asked;
// in may be nullptr. 1 when the driver was reached and called, else 0 (no message).
int CallExtDeviceMode(std::vector<BYTE>* out, const DEVMODEW* in, DWORD mode);

// The orientation of the default printer's current settings (DMORIENT_PORTRAIT 1,
// DMORIENT_LANDSCAPE 2), or 0 when the driver does not say.
int DefaultPrinterOrientation();

// Shows the setup dialog of one printer's driver, owned by owner, and keeps what the
// user chose as that printer's settings. 1 when shown, else 0 with a message pending.
int CallDeviceMode(HWND owner, const std::string& device, const std::string& driver, const std::string& port);

// The "device" entry of section "windows" as stored (default "None").
std::string ReadDeviceEntry();
// Writes the "device" entry; 1 when written.
int WriteDeviceEntry(const std::string& entry);
