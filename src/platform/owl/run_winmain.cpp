// The glue between a host's main() and the program's WinMain.
#include "platform/owl/owl.h"

int RunWinMain(int cmdShow) {
    return WinMain(ProgramInstance(), nullptr, "", cmdShow);
}
