/*
 * Links each pointer into a list headed by the object's mPtrList, so the object can null them all
 * when it goes; a pointer does not keep its object alive. Test for null before use, since the ->
 * and * operators do not.
 */
#pragma once
// A reference to a SimObject that reads null once the object is unregistered or freed.

#include "engine/sim/simObject.h"

class SimObjectPtrBase
{
public:
   SimObjectPtrBase() = default;
   explicit SimObjectPtrBase(SimObject* obj) { attach(obj); }
   SimObjectPtrBase(const SimObjectPtrBase& o) { attach(o.mObj); }
   SimObjectPtrBase& operator=(const SimObjectPtrBase& o)
   {
      if (this != &o)
         reset(o.mObj);
      return *this;
   }
   ~SimObjectPtrBase()
   {
      if (mObj)
         detach();
   }

   void reset(SimObject* obj)
   {
      // With the same object the link stays as it is. Otherwise detach must run first, while mPrev
      // and mNext still describe the old list.
      if (obj == mObj)
         return;
      detach();
      attach(obj);
   }
   SimObject* getRaw() const { return mObj; }

private:
   friend class SimObject;
   void attach(SimObject* obj);
   void detach();

   SimObject* mObj = nullptr;
   SimObjectPtrBase* mPrev = nullptr;
   SimObjectPtrBase* mNext = nullptr;
};

template <typename T> class SimObjectPtr : public SimObjectPtrBase
{
public:
   SimObjectPtr() = default;
   SimObjectPtr(T* obj) : SimObjectPtrBase(obj) {}
   SimObjectPtr(const SimObjectPtr& o) = default;
   SimObjectPtr& operator=(const SimObjectPtr& o) = default;
   SimObjectPtr& operator=(T* obj)
   {
      reset(obj);
      return *this;
   }

   // The cast is unchecked: the inherited reset takes any SimObject, so a caller using it must
   // pass a T.
   T* getObject() const { return static_cast<T*>(getRaw()); }
   T* operator->() const { return getObject(); }
   T& operator*() const { return *getObject(); }
   operator T*() const { return getObject(); }
   bool isNull() const { return getRaw() == nullptr; }
};
