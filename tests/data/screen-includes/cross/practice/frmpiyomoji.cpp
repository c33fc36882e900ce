#include "practice/frmpiyomoji.h"
#include "results/frmtokuten.h"
