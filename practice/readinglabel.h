#pragma once

#include "reading.h"

#include <optional>

class QLabel;

// What the recognizer made of the board, for the child: "よめたよ！" in green when every
// character was read as the answer's, else "「X」に みえるよ" in red with what it looked
// like; nothing without a reading.
void showReading(QLabel *label, const std::optional<Reading> &reading);
