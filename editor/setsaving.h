#pragma once

#include "core/problemstore.h"
#include "platform/commondialog.h"

namespace piyomoji {

class Platform;

// The editor's 保存する, for every screen that saves a problem set: the save dialog of a
// problem set (a .kam file, opened in the program's folder with no name typed), which takes
// only a name that the cover lists and that the results can record whole when the set is
// practised, and tells why it refuses any other; then the set written under that name
// (mondai_hozon). The caller tells a failure.
enum class SetSaving { Saved, Cancelled, Failed };
SetSaving saveSetAs(Platform &sys, CommonDialog &dialog, const ProblemStore &set);

} // namespace piyomoji
