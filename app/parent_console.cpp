#include "app/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace tl {

namespace {

bool leadsNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

}  // namespace

void useParentConsole() {
    const bool output = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool errors = leadsNowhere(STD_ERROR_HANDLE);
    if ((!output && !errors) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (errors) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace tl
