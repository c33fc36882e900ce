#pragma once

struct App;

// Gives `app` the program's own screens, through which each screen opens the next.
void useProgramScreens(App &app);
