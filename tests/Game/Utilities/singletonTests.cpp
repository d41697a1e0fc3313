#include <gtest/gtest.h>

#include "Game/Utilities/service.h"
#include "Game/Utilities/singleton.h"

namespace {

class IGreeter : public KVG::Service<IGreeter>
{
public:
   virtual ~IGreeter() = default;
   virtual int Greet() const { return 0; }
};

} // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses its template.
template <> IGreeter& KVG::Service<IGreeter>::StandIn()
{
   static IGreeter standIn;
   return standIn;
}

namespace {

class Greeter : public KVG::Singleton<Greeter, IGreeter>
{
public:
   explicit Greeter(int answer) : answer(answer) {}
   ~Greeter() override = default;
   int Greet() const override { return answer; }
   void GoQuiet() { Withdraw(); }

private:
   int answer;
};

TEST(SingletonTest, AManagerIsItsInterfacesServiceWhileItLives)
{
   EXPECT_EQ(IGreeter::Get().Greet(), 0);
   {
      Greeter outer(1);
      // The cast compares both sides as the interface type.
      EXPECT_EQ(&IGreeter::Get(), static_cast<IGreeter*>(Greeter::GetInstance()));
      EXPECT_EQ(IGreeter::Get().Greet(), 1);
      {
         Greeter inner(2);
         EXPECT_EQ(IGreeter::Get().Greet(), 2);
         EXPECT_EQ(Greeter::GetInstance(), &inner);
      }
      // The end of the inner object brings back the outer one, both as service and as instance.
      EXPECT_EQ(IGreeter::Get().Greet(), 1);
      EXPECT_EQ(Greeter::GetInstance(), &outer);
   }
   EXPECT_EQ(IGreeter::GetInstalled(), nullptr);
   EXPECT_EQ(Greeter::GetInstance(), nullptr);
}

TEST(SingletonTest, AWithdrawnManagerLeavesTheStandInAndIsNotReinstalledOnItsWay)
{
   IGreeter fake;
   IGreeter::Install(&fake);
   {
      Greeter greeter(3);
      greeter.GoQuiet();
      // Withdrawing uncovers the service that was installed before the greeter.
      EXPECT_EQ(&IGreeter::Get(), &fake);
      IGreeter::Install(nullptr);
   }
   // The manager's end does not put back what a test installed after it withdrew.
   EXPECT_EQ(IGreeter::GetInstalled(), nullptr);
}

} // namespace
