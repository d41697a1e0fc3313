// Timers count game time. A timer waits out its delay, tells its update listeners how far it
// has run and its fire listeners when its time is up; the timer manager then deletes it. A
// timer with a name takes script methods of that name.

// The manager hands the firing of the game's named timers to script by name; the game passes
// it on as a timer fire message.
function SendTimerFireMsg(%name)
{
   echo("Timers: the named timer" SPC %name SPC "fired");
   MsgSender.postMsg($MSG_TIMERFIRE, $MRT_NETWORK, %name);
}

function TimerDemoBell::onRing(%this, %end)
{
   echo("Timers: the bell rang at" SPC %end SPC "seconds of game time; the endless clock had rung" SPC ($TimerDemo::rings > 0 ? "and stops" : "not yet"));
   TimerDemoClock.endTimer();
}

function TimerDemoClock::onRing(%this, %end)
{
   $TimerDemo::rings++;
}

new KVTimer(TimerDemoLate) { time = 5; delay = 2; };
echo("Timers: time 5 after a delay of 2 runs" SPC TimerDemoLate.getTotalTime() SPC "seconds and ends at" SPC TimerDemoLate.time);
TimerDemoLate.delete();

// The sample runs well under a second of game time: the bell of two seconds starts 1.6 in.
new KVTimer(TimerDemoBell) { time = 2; };
TimerDemoBell.notifyOnFire(onRing, TimerDemoBell.getId());
TimerDemoBell.setElapsedTime(1.6);
new KVEndlessTimer(TimerDemoClock) { time = 0.1; };
TimerDemoClock.notifyOnFire(onRing, TimerDemoClock.getId());
$TimerDemo::rings = 0;
echo("Timers: the bell is a" SPC TimerDemoBell.getClassName() SPC "of" SPC TimerDemoBell.getTotalTime() SPC "seconds, run" SPC TimerDemoBell.getElapsedTime() SPC "already; a timer:" SPC timerExists(TimerDemoBell.getId()));
