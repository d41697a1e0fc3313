// The AI component tests' settlers, shared with the AI manager's and the AI script functions' tests.
#include "tests/Game/Components/aiComponentTestSupport.cpp"
