#include "foundation/saves/StashSave.h"

// Filled from the practice table once table access is in place.
int StashSave::LastPracticeLevel(int /*diffty*/) { return 0; }
