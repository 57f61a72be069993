// Reports a top-level window by its exact title, for the window session under Wine, where the X
// windows carry Wine's frames: prints its client area in screen pixels as "left top width height".
//   window_probe TITLE [SECONDS]        waits up to SECONDS (default 0) for the window to show
//   window_probe --gone TITLE SECONDS   waits up to SECONDS until no such window shows
//   window_probe --class NAME SECONDS   waits up to SECONDS for a window of that class, shown or
//   not
// Ends with 0 when the window was found (or is gone), 1 when time ran out, 2 on a wrong call.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND shownWindow(const std::string& title) {
    HWND window = FindWindowA(nullptr, title.c_str());
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// Calls `done` every 100 ms until it is true or the seconds have passed.
template <typename Done>
bool waitFor(double seconds, Done done) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (!done()) {
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(100);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--gone") {
        const std::string title = argv[2];
        return waitFor(std::atof(argv[3]), [&] { return shownWindow(title) == nullptr; }) ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--class") {
        const std::string name = argv[2];
        return waitFor(std::atof(argv[3]),
                       [&] { return FindWindowA(name.c_str(), nullptr) != nullptr; })
                   ? 0
                   : 1;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(
            stderr,
            "usage: window_probe TITLE [SECONDS] | --gone TITLE SECONDS | --class NAME SECONDS\n");
        return 2;
    }
    const std::string title = argv[1];
    HWND window = nullptr;
    if (!waitFor(argc == 3 ? std::atof(argv[2]) : 0,
                 [&] { return (window = shownWindow(title)) != nullptr; })) {
        return 1;
    }
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) {
        std::fprintf(stderr, "window_probe: no client area for \"%s\"\n", title.c_str());
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left,
                client.bottom - client.top);
    return 0;
}
