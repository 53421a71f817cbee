#include "MainFunctions.h"
