#include "base/pending_message.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/message_format.h"
#include "base/string_source.h"

namespace {

constexpr const char* kInsufficientMemoryText = "Insufficient memory.";
constexpr uint16_t kSilentBits = 0xF000;

int ReportToStandardError(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 1;
}

struct PendingMessage {
  uint16_t pendingId = MSG_NONE;
  const char* messageTemplate = nullptr;  // kept only while the message is pending
  std::array<char, kPendingTextCapacity> text{};
  int reportsEnabled = 1;
  MessageReporterFn reporter = ReportToStandardError;
};

PendingMessage pending;

}  // namespace

int SetPendingMessageV(uint16_t id, va_list args) {
  pending.pendingId = id;
  pending.messageTemplate = LookupString(id);
  if (pending.messageTemplate) {
    FormatBoundedV(pending.text.data(), pending.text.size(), pending.messageTemplate, args);
  } else {
    FormatBounded(pending.text.data(), pending.text.size(), "%s", kInsufficientMemoryText);
  }
  return 1;
}

// va_start needs the last named parameter; that it is a 16-bit type does not matter on
// the platforms built for, since only its position is used.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif
int SetPendingMessage(uint16_t id, ...) {
  va_list args;
  va_start(args, id);
  SetPendingMessageV(id, args);
  va_end(args);
  return 1;
}

int ReportPendingMessage() {
  const bool due = pending.reportsEnabled != 0 &&
                   (pending.pendingId & kSilentBits) != kSilentBits;
  // The reporter gets its own copy: showing the text may set another message.
  std::array<char, kPendingTextCapacity> shown;
  shown[0] = '\0';
  if (due) std::memcpy(shown.data(), pending.text.data(), std::strlen(pending.text.data()) + 1);
  ClearPendingMessage();
  if (!due) return 0;
  MessageReporterFn reporter = pending.reporter ? pending.reporter : ReportToStandardError;
  return reporter(shown.data()) ? 1 : 0;
}

int ClearPendingMessage() {
  pending.pendingId = MSG_NONE;
  pending.messageTemplate = nullptr;
  pending.text[0] = '\0';
  return 1;
}

int EnableMessageReports(int enable) {
  const int previous = pending.reportsEnabled;
  pending.reportsEnabled = enable;
  return previous;
}

uint16_t PendingMessageId() { return pending.pendingId; }

const char* PendingMessageText() { return pending.text.data(); }

void InstallMessageReporter(MessageReporterFn reporter) {
  pending.reporter = reporter ? reporter : ReportToStandardError;
}
