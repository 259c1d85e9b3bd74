// What another process holds of the system: its GDI objects, its USER objects, and its memory
// as Windows counts it. Read from outside, so that the reading itself adds nothing to it.
#pragma once
#include <windows.h>

#include <cstddef>

namespace uidriver {

struct ProcessResources {
  long gdiObjects = -1;   // -1: could not be read
  long userObjects = -1;  // under Wine: the process's windows, message-only ones included
  size_t workingSet = 0;
  size_t privateBytes = 0;
};

bool ReadProcessResources(DWORD processId, ProcessResources& out);

}  // namespace uidriver
