// Game object datablocks of the sample settlement: a building, a settler, a prop and two
// plain objects. Each kind's component datablocks (building, character, prop) join its
// addCmpData lines once those components exist; until then these are game objects without
// components, and the object database files them all as "other".

exec("scripts/effects.cs");

// The inn: a 6 x 6 footprint of object-grid cells whose front row is road, two hot spots by
// the door, the sounds of its door, dust while it is built and a light in its front window.
datablock KVGameObjData(HarnwickInnData)
{
   shapeFile = "assets/data/shapes/buildings/house.dts";
   boundingBox = "6 6 4";
   snapGrid = $SnapGrid::Object;
   healthMax = 400;
   healingRate = 4;
   goldCost = 50;
   woodCost = 120;
   peopleCost = 2;
   footprintGrid = $SnapGrid::Object;
   footprintXSize = 6;
   footprintYSize = 6;
   footprintCenter = "3 3";
   footprintSetRow = "0 1 1 1 1 1 1";
   footprintSetRow = "1 0 0 0 0 0 0";
   footprintSetRow = "2 0 0 0 0 0 0";
   footprintSetRow = "3 0 0 0 0 0 0";
   footprintSetRow = "4 0 0 0 0 0 0";
   footprintSetRow = "5 3 0 0 0 0 3";
   bindFootprintTexture = "1 2";
   addHotSpot = "-1 -3.5 0";
   addHotSpot = "1 -3.5 0";
   audioList = "door: inn_door_open inn_door_close";
   addGameEffect = "Construction ConstructionDust 0 0 1 0";
   addLight = "0 -3 2.5 WindowLight";
   sightRange = 12;
   detailLevel = $Detail::Low;
};

// A settler: heals slowly, greets, and has an idle animation with a tool in hand.
datablock KVGameObjData(SettlerData)
{
   shapeFile = "assets/data/shapes/characters/settler.dts";
   boundingBox = "0.6 0.6 1.8";
   healthMax = 100;
   healingRate = 2;
   footprintXSize = 1;
   footprintYSize = 1;
   audioList = "greet: settler_hello settler_howdy";
   audioList = "work: settler_hum";
   addIdle = "wave 2.5 axe 0";
   portraitAnimations = "nod wave";
   portraitImageMale = "assets/data/portraits/settler_male.png";
   portraitImageFemale = "assets/data/portraits/settler_female.png";
   sightRange = 8;
};

// An oak to fell: cannot be damaged, its hot spots stay where they are when it turns.
datablock KVGameObjData(OakData)
{
   shapeFile = "assets/data/shapes/props/tree.dts";
   boundingBox = "3 3 6";
   canDamage = false;
   staticHotSpots = true;
   footprintXSize = 2;
   footprintYSize = 2;
   footprintCenter = "1 1";
   addHotSpot = "-1.5 0 90";
   addHotSpot = "1.5 0 270";
   woodCost = 0;
};

// A stone: a plain object that heals quickly.
datablock KVGameObjData(StoneData)
{
   shapeFile = "assets/data/shapes/props/rock.dts";
   boundingBox = "2 2 1.2";
   healthMax = 100;
   healingRate = 500;
   footprintXSize = 2;
   footprintYSize = 2;
};

// A cart left to fall apart: the stone's settings without healing.
datablock KVGameObjData(CartData : StoneData)
{
   healingRate = 0;
};
