// Entry point of the client.
#include <windows.h>

#include "common/boundary.h"
#include "program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return zelvor::Guarded([&] { return zelvor::RunClient(instance); }, 1);
}
