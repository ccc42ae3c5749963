#pragma once
// What the start-up gives every window of the program: the shell fonts, the shared
// memory display context and the event store. A suite that runs without the program makes
// those that are missing and gives back only what it made.

class ProgramServices {
 public:
  // 1 when all three are there afterwards.
  int Acquire();
  void Release();

 private:
  bool madeFonts_ = false;
  bool madeMemoryDC_ = false;
  bool madeStore_ = false;
};
