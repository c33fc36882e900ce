#include "start/frmhyosi.h"
#include "results/frmtokuten.h"
