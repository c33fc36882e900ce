#include "frmpiyomoji.h"
#include "frmtokuten.h"
