#include "AppFunctions.h"
