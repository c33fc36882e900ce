#include "start/frmhyosi.h"
#include "practice/frmpiyomoji.h"
#include "results/frmtokuten.h"
