#pragma once
// An interface that another subsystem fills in: until an implementation is installed, a stand-in
// answers (an empty one until the subsystem exists). An interface derives from Service<itself>
// and defines its StandIn() beside the stand-in, declaring it after the class:
//    template <> IFoo& Service<IFoo>::StandIn();
// A manager installs itself by deriving from Singleton<Manager, IFoo>; tests install their
// fakes with a scoped installer.

namespace KVG {

template <class Interface> class Service
{
public:
   // The installed implementation, else the stand-in.
   static Interface& Get() { return installed ? *installed : StandIn(); }
   // Null puts the stand-in back.
   static void Install(Interface* implementation) { installed = implementation; }
   // The installed implementation; null while the stand-in answers.
   static Interface* GetInstalled() { return installed; }

private:
   static Interface& StandIn();
   static inline Interface* installed = nullptr;
};

} // namespace KVG
