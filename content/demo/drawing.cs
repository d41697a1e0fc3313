// Drawing the game's layers: the fog of war lies over the map with the inn's sight lifted out
// of it, the inn's hearth sends flames and smoke out of its chimney, its window lamp is lit for
// the evening, and a small grid overlay marks two tiles beside the village.

datablock ParticleData(HearthFlame)
{
   textureName = "assets/data/textures/puff";
   lifetimeMS = 500;
   lifetimeVarianceMS = 150;
   gravityCoefficient = -2;
   colors[0] = "1 0.75 0.25 0.9";
   colors[1] = "1 0.35 0.05 0";
   sizes[0] = 2.5;
   sizes[1] = 0.8;
   times[0] = 0;
   times[1] = 1;
};

datablock ParticleData(HearthSmoke)
{
   textureName = "assets/data/textures/puff";
   lifetimeMS = 3000;
   lifetimeVarianceMS = 500;
   gravityCoefficient = -0.4;
   colors[0] = "0.3 0.3 0.3 0.9";
   colors[1] = "0.75 0.75 0.75 0";
   sizes[0] = 2.5;
   sizes[1] = 9;
   times[0] = 0;
   times[1] = 1;
};

datablock ParticleEmitterData(HearthFlameEmitter)
{
   ejectionPeriodMS = 25;
   periodVarianceMS = 5;
   ejectionVelocity = 1;
   velocityVariance = 0.4;
   thetaMin = 0;
   thetaMax = 25;
   particles = "HearthFlame";
};

datablock ParticleEmitterData(HearthSmokeEmitter)
{
   ejectionPeriodMS = 40;
   periodVarianceMS = 10;
   ejectionVelocity = 3;
   velocityVariance = 0.5;
   thetaMin = 0;
   thetaMax = 15;
   particles = "HearthSmoke";
};

// Out of the chimney at the roof's back corner.
datablock EffectWrapperData(HearthFlames)
{
   effect = HearthFlameEmitter;
   constraint = "building";
   posOffset = "1.5 1.5 5.6";
};

datablock EffectWrapperData(HearthSmokeColumn)
{
   effect = HearthSmokeEmitter;
   constraint = "building";
   posOffset = "1.5 1.5 6.2";
};

// Burns until it is stopped.
datablock afxEffectronData(HearthFire)
{
   duration = -1;
   addEffect = HearthFlames;
   addEffect = HearthSmokeColumn;
};

// After the effects demonstration, which switches the lamp off when it ends.
function DrawingDemo::wait(%this)
{
   if (isObject(EffectsDemo))
      %this.schedule(20, wait);
   else
      %this.start();
}

function DrawingDemo::start(%this)
{
   // The fog lies over the whole map; the inn sees around itself.
   fogCreate();
   echo("Drawing: the fog of war lies over the map; the inn lifts" SPC fogRevealAround(HarnwickInn) SPC "cells out of it");
   echo("Drawing: the inn's hearth burns:" SPC startEffect(HarnwickInn, HearthFire));
   echo("Drawing: the inn's window lamp is lit:" SPC turnLightOn(HarnwickInn, WindowLight));
   new GridObject(VillageGrid)
   {
      position = "-244 -262 4.2";
      TileSize = 2;
      TilesWide = 6;
      TilesLong = 6;
   };
   MissionGroup.add(VillageGrid);
   %this.schedule(64, markTiles);
}

// The grid's ghost is the one made last, and the one drawn: its tiles are marked once it
// has arrived.
function DrawingDemo::markTiles(%this)
{
   Grid_ColorPoint(1, 2, 0);
   Grid_ColorPoint(4, 4, 1);
   echo("Drawing: the grid overlay marks tiles 1 2 and 4 4 of its" SPC VillageGrid.TilesWide SPC "x" SPC VillageGrid.TilesLong);
   %this.delete();
}

%drawingDemo = new ScriptObject(DrawingDemo);
%drawingDemo.schedule(100, wait);
