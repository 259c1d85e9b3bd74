// Entry point of the client.
#include <windows.h>

#include "program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return zelvor::RunClient(instance); }
