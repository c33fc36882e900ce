#pragma once

#include <QRect>

namespace piyomoji {

// The designs of the full-screen screens, control by control, as the tests lay them beside
// what the screens build: the width, height, left and top in design units, and the size of
// the control's font in design points.
struct Design {
    const char *name;
    int width, height, left, top;
    int points = 0; // 0: no font of its own, or one the test does not look at
};

// The cover, on its grid 800 units wide; its controls reach 500 down.
inline constexpr Design coverDesign[] = {
    {"lbl1", 600, 40, 100, 40, 30},       {"File1", 400, 350, 50, 100, 30},
    {"cmdok", 300, 50, 250, 450, 20},     {"cmdseiseki", 150, 50, 600, 450, 20},
    {"cmdmondai", 150, 50, 600, 380, 16}, {"imghyosi", 250, 250, 500, 100, 0},
    {"cmdsiyosya", 150, 50, 50, 450, 20},
};

// The practice screen, on its grid 1016 units wide; its controls reach 650 down. These lie in
// the drawing area itself …
inline constexpr Design practiceDesign[] = {
    {"lblkai", 300, 60, 100, 20},     {"lblten", 300, 60, 600, 20},
    {"lblmondai", 900, 100, 50, 80},  {"lblkotae", 400, 300, 0, 180},
    {"picback", 500, 380, 0, 180},    {"pickotae", 500, 380, 400, 180},
    {"pictool", 100, 380, 900, 180},  {"cmdtasikame", 200, 70, 100, 580},
    {"cmdmaru", 70, 70, 330, 580},    {"cmdbatu", 70, 70, 430, 580},
    {"cmdrensyu", 150, 70, 530, 580}, {"cmdtugi", 150, 70, 700, 580},
};
// … and the tool buttons in their panel, pictool, in the panel's own units.
inline constexpr Design practiceToolDesign[] = {
    {"cmdsen", 80, 30, 10, 10},    {"cmdkesu", 80, 30, 10, 50},    {"cmdyarinaosi", 80, 30, 10, 90},
    {"cmdclear", 80, 30, 10, 130}, {"cmdfutosa", 80, 30, 10, 170}, {"cmdcolor", 80, 30, 10, 210},
};

// A design's rectangle at `bairitu` pixels a unit, every number rounded as the screens round
// it.
QRect scaledDesign(double bairitu, int width, int height, int left, int top);

// The displays that the windows drawn in pixels (the results window, the line width dialog)
// are shown on, with the scale they take on each: as designed up to 1024 by 768, by the
// height on a wide display, by the width on a tall one. Adds the columns "display" (QSize)
// and "scale" (double) and a row for each.
void addWindowScales();

} // namespace piyomoji
