#pragma once
// DemoGame: the program's main loop. main starts the libraries, sets "Game::argc" and
// "Game::argv%d", calls the game's initGame hook, loops until quit, then calls shutdownGame
// and stops the libraries.
//
// Each loop pass posts one time event with the real milliseconds since the previous one, then
// handles the posted events in order (time, input, console text, quit). The time event runs the
// frame (processTimeEvent):
//   elapsed capped at 1024 -> delta from $timeAdvance or elapsed x $timeScale ->
//   world tick (0 while paused, guarded) -> platform clock + elapsed ->
//   server process list (then the server network step when a tick ran) -> Sim::advanceTime ->
//   client process list (then the client network step when a tick ran) -> the canvas render
//   when a canvas exists (guarded) -> fps statistics -> "Sim::Time" -> the script-lock yield
//   point, where the frame-rate cap ($pref::maxFrameRate, 0 turns it off) waits.
//
// Headless by default: without a canvas nothing is drawn and no input arrives.

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/types.h"

//------------------------------------------------------------------------------------------
// Input events, offered to the canvas, then the active action maps, GlobalActionMap last.

struct InputEvent
{
   enum Device
   {
      Keyboard,
      Mouse,
      Joystick,
   };
   enum Action
   {
      Make,  // key or button down
      Break, // key or button up
      Move,  // an axis changed (mouse move: code 0 is x, 1 is y, 2 is the wheel)
   };
   enum ObjType
   {
      Key,
      Button,
      Axis,
   };
   enum Modifier : U32
   {
      Shift = 1u << 0,
      Ctrl = 1u << 1,
      Alt = 1u << 2,
   };

   Device device = Keyboard;
   Action action = Make;
   ObjType objType = Key;
   U32 code = 0; // key code, button or axis
   U32 modifiers = 0;
   U16 character = 0; // the typed character, 0 for none
   F32 value = 0.0f;  // axis value (a mouse axis: the move in pixels), or 1 / 0 for make / break
   // Where the pointer is, when the device knows it (window coordinates).
   bool hasPosition = false;
   S32 x = 0;
   S32 y = 0;

   bool isMouseMove() const { return device == Mouse && action == Move && code < 2; }
};

// Anything that takes input events: the canvas, an action map. True consumes the event.
class InputEventTarget
{
public:
   virtual ~InputEventTarget() = default;
   virtual bool processInputEvent(const InputEvent& event) = 0;
};

// The canvas as the loop sees it: input first, and one render per frame.
class GameCanvas : public InputEventTarget
{
public:
   virtual bool isRenderingEnabled() const { return true; }
   // preRenderOnly: the frame is skipped by $frameSkip (prepare, do not draw or swap).
   virtual void renderFrame(bool preRenderOnly) = 0;
};

namespace Game {

// The time event's settings, bound as $timeScale (1.0), $timeAdvance (0) and $frameSkip (0).
extern F32 timeScale;
extern S32 timeAdvance;
extern S32 frameSkip;

// The frame's game delta: timeAdvance when non-zero, else elapsed x timeScale truncated.
// A negative timeAdvance, or a negative or NaN product, gives 0; a product above U32_MAX
// gives U32_MAX.
U32 computeTimeDelta(U32 elapsedMs, S32 timeAdvance, F32 timeScale);

// The default start-up: runs the first argument when it is given and names a file, else
// main.cs beside the executable. False (with "Failed to open "main.cs"." on the console and
// in an "Error" box) when that is missing.
bool runEntryScript(S32 argc, const char** argv);

// Network steps, installed by the network layer; each runs after a list's advance that ran a
// tick. Null: no step.
typedef void (*NetworkStep)();
void setNetworkSteps(NetworkStep serverStep, NetworkStep clientStep);
void getNetworkSteps(NetworkStep& serverStep, NetworkStep& clientStep);

// The canvas, installed by the GUI when one is created; null when there is none.
void setCanvas(GameCanvas* canvas);
GameCanvas* getCanvas();

// Advanced once per rendered frame, before the canvas draws, so that a shape is never
// animated twice in one frame.
U32 getRenderFrameNumber();

} // namespace Game

//------------------------------------------------------------------------------------------

class DemoGame
{
public:
   enum : U32
   {
      MaxElapsedMs = 1024
   };
   enum : S32
   {
      DefaultMaxFrameRate = 100
   };

   DemoGame();
   ~DemoGame();
   DemoGame(const DemoGame&) = delete;
   DemoGame& operator=(const DemoGame&) = delete;

   // The whole program; returns 0.
   S32 main(S32 argc, const char** argv);
   // The game whose main is running, or null.
   static DemoGame* getCurrent();

   bool isRunning() const { return mRunning; }
   // One loop pass: post the time event, handle the posted events, notice a quit request.
   void runLoopPass();

   //--- posted events (from any thread), handled in order by the next loop pass
   void postInputEvent(const InputEvent& event);
   void postConsoleEvent(const char* text);
   void postQuitEvent();
   void processPostedEvents();

   //--- the handlers
   void processTimeEvent(U32 elapsedMs);
   // Mouse moves go to the canvas alone when there is one. Otherwise the canvas, then the
   // active action maps other than GlobalActionMap (the most recently pushed first, until one
   // consumes the event); GlobalActionMap always receives the event last.
   void processInputEvent(const InputEvent& event);
   void processConsoleEvent(const char* text);
   void processQuitEvent() { mRunning = false; }

   U32 getFrameCount() const { return mFrameCount; }

private:
   struct PostedEvent
   {
      enum Kind
      {
         Time,
         Input,
         Console,
         Quit,
      };
      Kind kind = Time;
      U32 elapsedMs = 0;
      InputEvent input;
      std::string text;
   };

   void post(PostedEvent event);
   void renderStep();
   void updateFrameStatistics();
   // The main thread lets worker scripts in once per frame; the frame-rate cap waits here.
   void yieldPoint();
   // How long the frame-rate cap still wants this frame to last, in ms; read under the lock.
   U32 frameRateCapWait() const;

   std::mutex mPostedMutex;
   std::deque<PostedEvent> mPosted;
   bool mRunning = false;
   bool mHoldsScriptLock = false;
   U32 mLastTimeEventMs = 0;
   U32 mFrameCount = 0;

   // fps statistics, in seconds
   bool mStatsStarted = false;
   F64 mLastReal = 0.0;
   F64 mLastVirtual = 0.0;
   F64 mAverageReal = 0.0;
   F64 mAverageVirtual = 0.0;
   F64 mStatsMark = 0.0;
   U32 mStatsFrames = 0;
};
