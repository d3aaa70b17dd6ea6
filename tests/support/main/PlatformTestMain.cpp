// The main of the test programs below the game (platform, tables): nothing is
// registered at start-up.
#include "support/TestWorld.h"

int main(int argc, char** argv) { return testsupport::RunTests(argc, argv, nullptr); }
