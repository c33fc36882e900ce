#include "practice/frmpiyomoji.h"
