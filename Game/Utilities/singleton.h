#pragma once
// Base of every manager: the one instance is recorded in a global for as long as it lives.
// A second instance made meanwhile (in a test) takes over, and gives the global back when it
// goes. A manager that implements an interface names it as the second argument: the manager
// then derives from it and is the interface's installed service while it lives, so the
// interface's Get() and the manager's GetInstance() always agree.

#include <type_traits>

#include "Game/Utilities/service.h"

namespace KVG {

struct NoServiceInterface
{};

template <typename T, typename Interface = void>
class Singleton : public std::conditional_t<std::is_void_v<Interface>, NoServiceInterface, Interface>
{
public:
   // The cast waits until the instance is asked for: while the base is being built or torn
   // down the derived part does not exist, and casting to it then is undefined.
   static T* GetInstance() { return static_cast<T*>(instance); }

   Singleton(const Singleton&) = delete;
   Singleton& operator=(const Singleton&) = delete;

protected:
   Singleton() : previous(instance)
   {
      instance = this;
      if constexpr (kIsService) {
         previousService = Service<Interface>::GetInstalled();
         Service<Interface>::Install(this);
      }
   }
   ~Singleton()
   {
      Withdraw();
      if (instance == this)
         instance = previous;
   }

   // Gives the interface back to what was installed before, for a manager whose tear-down
   // must already see the stand-in. Does nothing the second time.
   void Withdraw()
   {
      if constexpr (kIsService) {
         if (Service<Interface>::GetInstalled() == this)
            Service<Interface>::Install(previousService);
      }
   }

private:
   static constexpr bool kIsService = !std::is_void_v<Interface>;
   struct NoService
   {};
   using PreviousService = std::conditional_t<kIsService, Interface*, NoService>;

   static inline Singleton* instance = nullptr;
   Singleton* previous;
   [[no_unique_address]] PreviousService previousService{};
};

} // namespace KVG
