#pragma once
// The start-up routine and its commands. (Filled in with the program entry.)
