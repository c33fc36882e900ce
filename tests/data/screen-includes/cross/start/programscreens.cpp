#include "frmhyosi.h"
#include "frmpiyomoji.h"
#include "frmtokuten.h"
