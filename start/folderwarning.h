#pragma once

namespace piyomoji {

struct App;

// At start-up: when nothing can be saved in the program's folder (installed where the user may
// not write), says so once, with where to install instead, and lets the screens know, so that
// no run ends with the same complaint again.
void warnIfFolderReadOnly(App &app);

} // namespace piyomoji
