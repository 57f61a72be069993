#pragma once

namespace tl {

// Windows starts a window program without a console. When standard output or errors lead nowhere
// and the program was started from a console, they are sent to that console, so that the
// command-line options print as they do elsewhere; redirected streams stay as they are.
void useParentConsole();

}  // namespace tl
