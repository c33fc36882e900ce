#include "practice/frmpiyomoji.h"
#include "results/frmtokuten.h"
#include "start/frmhyosi.h"
