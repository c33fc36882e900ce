#pragma once

namespace piyomoji {

struct App;

// At start-up: when nothing can be saved in the program's folder (a data folder that is missing
// or read-only), says so once, calmly to the child and to an adult with the folder and the
// setting that names another, and lets the screens know, so that no run ends with the same
// complaint again.
void warnIfFolderReadOnly(App &app);

} // namespace piyomoji
