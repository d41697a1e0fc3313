// The AI component tests' settlers, shared with the pathing service's tests.
#include "tests/Game/Components/aiComponentTestSupport.cpp"
