#pragma once

namespace piyomoji {

struct App;

// Gives `app` the program's own screens, through which each screen opens the next.
void useProgramScreens(App &app);

} // namespace piyomoji
