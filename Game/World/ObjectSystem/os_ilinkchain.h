#pragma once
// What a game object that is one piece of a chain of linked pieces (a bridge, a fence) tells the
// object manager: whether it is the chain's head. Only the head's building component is saved;
// the chain makes the other pieces anew when it is loaded.

namespace KVG {

class ILinkChainMember
{
public:
   virtual ~ILinkChainMember() = default;
   virtual bool IsChainHead() const = 0;
};

} // namespace KVG
