#pragma once
// The one pending error message of the program. Deeper code sets it and returns
// failure; the command that started the work reports it once at its end.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_INSUFFICIENT_MEMORY = 0x8001;  // no template: "Insufficient memory."
constexpr uint16_t MSG_NONE = 0xF801;                 // nothing pending
constexpr uint16_t MSG_CANCELLED = 0xF802;            // the user cancelled; never shown

// Sets the message of a string identifier, formatting its template ("%s" text,
// "%d" 16-bit integer, as wvsprintf) with the arguments that follow. Always 1.
int SetPendingMessage(uint16_t id, ...);
int SetPendingMessageV(uint16_t id, va_list args);
// Shows the pending message through the installed reporter when reports are enabled
// and the identifier is not silent (0xF000 and above). 1 when shown; always clears.
int ReportPendingMessage();
// Sets MSG_NONE and empties the text. Returns 1.
int ClearPendingMessage();
// Turns reports on or off; returns the previous setting.
int EnableMessageReports(int enable);
uint16_t PendingMessageId();
// The formatted text of the pending message (empty when none). It holds up to
// kPendingTextCapacity - 1 bytes: room for the longest template with two file paths of
// the longest length the file layer takes (1023 bytes each), so a real message is
// always whole. The text lives in static storage, so even "Insufficient memory." needs
// no memory to be set or shown.
constexpr size_t kPendingTextCapacity = 4096;
const char* PendingMessageText();

// Shows one message text to the user; returns 1 when it was shown. The program installs
// a message box; without one the text goes to standard error.
using MessageReporterFn = int (*)(const char* text);
// nullptr restores the standard-error reporter.
void InstallMessageReporter(MessageReporterFn reporter);
