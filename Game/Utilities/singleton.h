#pragma once
// Base of every manager: the one instance is recorded in a global for as long as it lives.
// A second instance made meanwhile (in a test) takes over, and gives the global back when it
// goes.

namespace KVG {

template <typename T> class Singleton
{
public:
   static T* GetInstance() { return instance; }

   Singleton(const Singleton&) = delete;
   Singleton& operator=(const Singleton&) = delete;

protected:
   Singleton() : previous(instance) { instance = static_cast<T*>(this); }
   ~Singleton()
   {
      if (instance == static_cast<T*>(this))
         instance = previous;
   }

private:
   static inline T* instance = nullptr;
   T* previous;
};

} // namespace KVG
