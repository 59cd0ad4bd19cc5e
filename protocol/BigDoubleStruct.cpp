#include "protocol/BigDoubleStruct.h"
