// The AI component tests' settlers, shared with the AI script functions' tests.
#include "tests/Game/Components/aiComponentTestSupport.cpp"
