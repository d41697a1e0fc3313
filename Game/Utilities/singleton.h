#pragma once
// Base of every manager: the one instance is recorded in a global for as long as it lives.
// A second instance made meanwhile (in a test) takes over, and gives the global back when it
// goes.

namespace KVG {

template <typename T> class Singleton
{
public:
   // The cast waits until the instance is asked for: while the base is being built or torn
   // down the derived part does not exist, and casting to it then is undefined.
   static T* GetInstance() { return static_cast<T*>(instance); }

   Singleton(const Singleton&) = delete;
   Singleton& operator=(const Singleton&) = delete;

protected:
   Singleton() : previous(instance) { instance = this; }
   ~Singleton()
   {
      if (instance == this)
         instance = previous;
   }

private:
   static inline Singleton* instance = nullptr;
   Singleton* previous;
};

} // namespace KVG
