// Battle: two bandits raid the settlement and two militia settlers fight them off. Script
// starts and ends the attack loops; the combat manager resolves them each tick: every unit
// fires on its own rate, a hit less the target's armour comes off its health, and the battle
// plays its gunshots. When the last loop ends the battle is over: the victory sounds, the
// mission's music returns and the battle's end goes to the client.

function playMusic(%music) { echo("Battle: the music turns to" SPC %music); }
function LoadMissionMusic() { BattleDemo_over(); }
function playSFXSound(%clip)
{
   if (strstr(%clip, "combat_") == 0)
      echo("Battle: sound" SPC %clip);
   else
      $BattleDemo::shots++;
}

datablock CCmpCombatData(BanditGunData)
{
   weaponRange = 10; weaponStrength = 12; weaponAccuracy = 0.7; armorRating = 2; rateOfFire = 0.05;
   weaponStrengthMod = 1; weaponRangeMod = 1; weaponAccuracyMod = 1; armorMod = 1; rofMod = 1;
   threatRadius = 100;
   audioList = "gunshot : pistol01 pistol02";
};
datablock CCmpCombatData(MilitiaMusketData)
{
   weaponRange = 14; weaponStrength = 25; weaponAccuracy = 0.9; armorRating = 4; rateOfFire = 0.1;
   weaponStrengthMod = 1; weaponRangeMod = 1; weaponAccuracyMod = 1; armorMod = 1; rofMod = 1;
   threatRadius = 100;
   audioList = "gunshot : musket01"; audioList = "ricochet : ricochet01";
};
datablock KVGameObjData(BanditData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8"; healthMax = 40; footprintXSize = 1; footprintYSize = 1;
   addCmpData = "BanditGunData";
};
datablock KVGameObjData(MilitiaData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8"; healthMax = 100; footprintXSize = 1; footprintYSize = 1;
   addCmpData = "MilitiaMusketData";
};

// Bandits are of a team of their own, neither the player's nor neutral.
new KVGameObj(BanditRed) { dataBlock = BanditData; position = "-210 -200 4"; name = "Red Jack"; teamNumber = 2; health = 40; };
new KVGameObj(BanditGrey) { dataBlock = BanditData; position = "-210 -203 4"; name = "Grey Ned"; teamNumber = 2; health = 40; };
new KVGameObj(MilitiaWyn) { dataBlock = MilitiaData; position = "-216 -200 4"; name = "Wyn"; teamNumber = $OST_PLAYER; health = 100; };
new KVGameObj(MilitiaTam) { dataBlock = MilitiaData; position = "-216 -203 4"; name = "Tam"; teamNumber = $OST_PLAYER; health = 100; };
$BattleDemo::units = "BanditRed BanditGrey MilitiaWyn MilitiaTam";
for (%i = 0; %i < 4; %i++)
{
   %unit = getWord($BattleDemo::units, %i);
   MissionGroup.add(%unit);
   $BattleDemo::health[%unit] = %unit.health;
}

// Each combat component announces its unit's threat to the AI's stimulus list, which moves it
// with the unit.
echo("Battle: the AI's stimulus list holds" SPC GetNumStimuli() SPC "stimuli, four of them these units' threats");

StartAttackLoop(BanditRed, MilitiaWyn);
StartAttackLoop(BanditGrey, MilitiaTam);
StartAttackLoop(MilitiaWyn, BanditRed);
StartAttackLoop(MilitiaTam, BanditRed);
echo("Battle: two bandits attack Wyn and Tam, who fire back at Red Jack");

// Each frame: the damage of the tick, the fallen, and the loops that change.
function BattleDemo_watch()
{
   %line = "";
   for (%i = 0; %i < 4; %i++)
   {
      %unit = getWord($BattleDemo::units, %i);
      %lost = $BattleDemo::health[%unit] - %unit.health;
      if (%lost > 0)
         %line = %line @ (%line $= "" ? "" : ", ") @ %unit.name SPC "-" @ %lost SPC "(" @ %unit.health @ ")";
      $BattleDemo::health[%unit] = %unit.health;
   }
   if (%line !$= "")
   {
      $BattleDemo::ticks++;
      echo("Battle: tick" SPC $BattleDemo::ticks @ ":" SPC %line);
   }
   BattleDemo_fall(BanditRed, BanditGrey);
   BattleDemo_fall(BanditGrey, BanditRed);
   // A battle that never starts (no combat manager running) is watched for a while only.
   if (!$BattleDemo::over && $BattleDemo::polls++ < 3000)
      schedule(1, 0, BattleDemo_watch);
}

// A fallen bandit stops firing; whoever fired at it turns to the other one while it stands.
function BattleDemo_fall(%bandit, %other)
{
   if (IsAlive(%bandit) || $BattleDemo::fallen[%bandit])
      return;
   $BattleDemo::fallen[%bandit] = 1;
   echo("Battle:" SPC %bandit.name SPC "falls; still under attack:" SPC IsUnderAttack(%bandit));
   if (IsAlive(%other))
   {
      StartAttackLoop(MilitiaWyn, %other);
      StartAttackLoop(MilitiaTam, %other);
   }
   EndAttackLoop(%bandit, true);
}

function BattleDemo_over()
{
   $BattleDemo::over = 1;
   echo("Battle: the battle is over after" SPC $BattleDemo::ticks SPC "ticks with damage and" SPC $BattleDemo::shots SPC "gunshots;"
        SPC "the mission music returns and the battle's end goes to the client");
   echo("Battle: Wyn under attack:" SPC IsUnderAttack(MilitiaWyn) @ ", Wyn has" SPC MilitiaWyn.health SPC "health, Tam" SPC MilitiaTam.health);
   // The fallen are carried off once the battle has been recorded.
   schedule(1, 0, BattleDemo_carryOff);
}

function BattleDemo_carryOff()
{
   $BattleDemo::stimuli = GetNumStimuli();
   BanditRed.delete();
   BanditGrey.delete();
   schedule(1, 0, BattleDemo_countStimuli);
}

function BattleDemo_countStimuli()
{
   echo("Battle: the bandits are carried off; their threats leave the stimulus list:" SPC $BattleDemo::stimuli SPC "->" SPC GetNumStimuli());
}
BattleDemo_watch();
