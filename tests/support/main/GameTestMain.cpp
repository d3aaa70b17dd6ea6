// The main of the test programs that link the game: what the program registers
// at start-up is registered again in every fresh world.
#include "content/ContentTables.h"
#include "support/TestWorld.h"

int main(int argc, char** argv) { return testsupport::RunTests(argc, argv, &ContentTables::RegisterAll); }
