#include "frmhyosi.h"
#include "frmtokuten.h"
