#include "support/CountAllocations.h"
