// Combat: a settler's fighting values come from its combat datablock; the component announces
// the settler's threat to the AI when attached, and scripts mark it attackable or not.

datablock CCmpCombatData(MilitiaCombatData)
{
   weaponRange = 12;
   weaponStrength = 25;
   weaponAccuracy = 80;
   armorRating = 10;
   rateOfFire = 2;
   weaponStrengthMod = 1;
   weaponRangeMod = 1;
   weaponAccuracyMod = 1;
   armorMod = 1;
   rofMod = 1;
   threatRadius = 15;
   threatScalar = 1.5;
   weaponR = "pitchfork";
   audioList = "strike : strike01 strike02";
};

datablock KVGameObjData(MilitiaSettlerData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8";
   healthMax = 100;
   footprintXSize = 1;
   footprintYSize = 1;
   addCmpData = "MilitiaCombatData";
};

new KVGameObj(Osric)
{
   dataBlock = MilitiaSettlerData;
   position = "8 14 4";
   name = "Settler Osric";
   teamNumber = $OST_PLAYER;
};
MissionGroup.add(Osric);

%db = MilitiaCombatData;
echo("Combat: Settler Osric fights with a" SPC %db.weaponR @ ": range" SPC %db.weaponRange
     @ ", strength" SPC %db.weaponStrength @ ", accuracy" SPC %db.weaponAccuracy @ ", armour"
     SPC %db.armorRating @ ", a blow every" SPC %db.rateOfFire SPC "seconds, threat radius"
     SPC %db.threatRadius);
%combat = kvgQueryInterface(Osric, $CID_COMBAT);
%combat.setWeaponStrengthMod(1.25);
echo("Combat: Osric has a combat component:" SPC (%combat != 0) @ "; attackable:" SPC IsAttackable(Osric)
     @ ", after the truce:" SPC IsAttackable(Osric, false));
