#pragma once
// A tiny screen for the front end while the game scene shows nothing yet (or
// with --demo): a title, a tap counter, a button that counts and clicks, and a
// name field with a greeting.
namespace frontend {

void BuildDemoScreen();

}  // namespace frontend
