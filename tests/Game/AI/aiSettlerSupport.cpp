// The AI component tests' settlers, shared with the AI manager's tests.
#include "tests/Game/Components/aiComponentTestSupport.cpp"
