// Effects and lights: the inn gets its datablock's window light (switched off at first), then
// the builders raise dust around it. The client's ghost of the dust effect shows where it
// plays; the light is switched on for the evening; the dust ends by itself after a moment,
// and its record is cleared.

function EffectsDemo::start(%this)
{
   kvgLoadDefaultEffects();
   echo("Effects: the inn has a window light:" SPC hasLight(HarnwickInn, WindowLight) @ ", any light:" SPC hasLight(HarnwickInn));
   echo("Effects: the inn declares no \"Flood\" effect:" SPC startEffect(HarnwickInn, "Flood"));
   echo("Effects: construction starts its dust:" SPC startEffect(HarnwickInn, "Construction"));
   echo("Effects: the dust runs:" SPC hasEffect(HarnwickInn, ConstructionDust) @ "; a second start adds nothing:" SPC startEffect(HarnwickInn, "Construction"));
   echo("Effects: the window light switches on:" SPC turnLightOn(HarnwickInn, WindowLight));
   %this.dust = afxFindEffectron(ConstructionDust, HarnwickInn);
   %this.schedule(64, show);
}

function EffectsDemo::show(%this)
{
   %ghost = ServerConnection.resolveGhostID(LocalClientConnection.getGhostID(%this.dust));
   if (isObject(%ghost))
      echo("Effects: the inn stands at" SPC HarnwickInn.position @ "; its dust plays on the client at" SPC %ghost.getWrapperPosition(0) SPC "with strength" SPC %ghost.getWrapperFade(0));
   else
      echo("Effects: the dust has no ghost on the client");
   %this.schedule(50, waitForTheEnd);
}

function EffectsDemo::waitForTheEnd(%this)
{
   if (isObject(%this.dust))
   {
      %this.schedule(50, waitForTheEnd);
      return;
   }
   echo("Effects: the dust has ended by itself; still running:" SPC hasEffect(HarnwickInn, ConstructionDust));
   echo("Effects: its record is cleared:" SPC stopEffect(HarnwickInn, "Construction") @ "; any effect left:" SPC hasEffect(HarnwickInn));
   echo("Effects: the window light switches off:" SPC turnLightOff(HarnwickInn));
   %this.delete();
}

// The world's objects and the local connection exist once the world demonstration has run.
%effectsDemo = new ScriptObject(EffectsDemo);
%effectsDemo.schedule(32, start);
