#pragma once
// Installs an implementation of a manager interface for one scope and puts back what was
// installed before, also when the test fails half-way.

namespace hwtest {

template <class Interface> class ScopedService
{
public:
   explicit ScopedService(Interface* implementation) : previous(Interface::GetInstalled())
   {
      Interface::Install(implementation);
   }
   ~ScopedService() { Interface::Install(previous); }
   ScopedService(const ScopedService&) = delete;
   ScopedService& operator=(const ScopedService&) = delete;

private:
   Interface* previous;
};

} // namespace hwtest
