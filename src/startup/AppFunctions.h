#pragma once
// Helper routines shared by the settings file and the installation upkeep.
// (Filled in with the platform layer.)
