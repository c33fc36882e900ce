#include "frmpiyomoji.h"
