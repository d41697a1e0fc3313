// The AI component tests' settlers, shared with the AI command tests.
#include "tests/Game/Components/aiComponentTestSupport.cpp"
