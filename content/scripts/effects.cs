// Effects and lights of the sample settlement: the dust that rises while a building goes up,
// and the light in the inn's window.

datablock ParticleData(ConstructionDustParticle)
{
   textureName = "assets/data/textures/dust";
   lifetimeMS = 800;
   lifetimeVarianceMS = 200;
   gravityCoefficient = 0.5;
   colors[0] = "0.7 0.6 0.5 0.8";
   colors[1] = "0.7 0.6 0.5 0";
   sizes[0] = 0.5;
   sizes[1] = 2;
   times[0] = 0;
   times[1] = 1;
};

datablock ParticleEmitterData(ConstructionDustEmitter)
{
   ejectionPeriodMS = 50;
   periodVarianceMS = 10;
   ejectionVelocity = 1.5;
   velocityVariance = 0.5;
   thetaMin = 0;
   thetaMax = 60;
   particles = "ConstructionDustParticle";
};

// The dust rises from the middle of the building site, half a unit above its origin.
datablock EffectWrapperData(ConstructionDustCloud)
{
   effect = ConstructionDustEmitter;
   constraint = "building";
   posOffset = "0 0 0.5";
   fadeInTime = 0.1;
   fadeOutTime = 0.1;
};

// Construction dust: a short puff of dust, then the effect ends by itself.
datablock afxEffectronData(ConstructionDust)
{
   duration = 0.3;
   addEffect = ConstructionDustCloud;
};

// Window light: a warm, small point light.
datablock sgLightObjectData(WindowLight)
{
   color = "1 0.8 0.5";
   radius = 4;
   brightness = 1.5;
   lightType = point;
};
