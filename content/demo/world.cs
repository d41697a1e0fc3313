// The world: game objects made from the sample datablocks on the floor of the mission's valley. The object
// database files each server object and each client ghost in its lists; a few frames later
// the demonstration prints the lists, and meanwhile the stone heals, the inn joins the
// player's team (its ghost hears of it) and the old cart falls apart.

exec("scripts/datablocks.cs");
exec("missions/harnwick.mis");
echo("World: the terrain block is" SPC Terrain.getName() @ ", a" SPC Terrain.getClassName());

echo("World: no team, neutral and the player are teams" SPC $OST_NONE @ "," SPC $OST_NEUTRAL SPC "and" SPC $OST_PLAYER);

kvgBuildObjectSystem();
kvgBuildObjectDatabase();

// The ghosts travel over the local connection; another demonstration may have made it.
if (!isObject(ServerConnection))
{
   new GameConnection(ServerConnection);
   ServerConnection.connectLocal();
   LocalClientConnection.activateGhosting();
}

new SimGroup(WorldObjects)
{
   new KVGameObj(HarnwickInn)
   {
      dataBlock = HarnwickInnData;
      position = "-256 -236 4";
      name = "Harnwick Inn";
      teamNumber = $OST_NEUTRAL;
   };
   new KVGameObj(Ada)
   {
      dataBlock = SettlerData;
      position = "-254 -242 4";
      name = "Settler Ada";
      teamNumber = $OST_PLAYER;
   };
   new KVGameObj(Oak)
   {
      dataBlock = OakData;
      position = "-264 -232 4.25";
      name = "Oak";
   };
   new KVGameObj(Stone)
   {
      dataBlock = StoneData;
      position = "-250 -226 4.2";
      name = "Stone";
      health = 40;
      isHealing = true;
   };
   new KVGameObj(OldCart)
   {
      dataBlock = CartData;
      position = "-260 -246 4.1";
      name = "Old Cart";
      health = 0;
   };
};
MissionGroup.add(WorldObjects);

// The cart has no health left: its first tick ends it.
function OldCart::onDestroy(%this)
{
   echo("World: the old cart is destroyed");
   %this.schedule(0, delete);
}

// Ghosts hear of team changes; the first update before the ghost exists does not count.
function KVGameObj::onTeamChange(%this, %old, %new)
{
   echo("World: the" SPC strlwr(%this.name) SPC "changed team on the client from" SPC %old SPC "to" SPC %new);
}

function WorldDemo::describe(%this, %label, %list)
{
   if (!isObject(%list))
   {
      echo("World:" SPC %label SPC "list: none");
      return;
   }
   %names = "";
   for (%i = 0; %i < %list.getSize(); %i++)
      %names = %names @ (%i ? ", " : "") @ %list.getID(%i).name;
   echo("World:" SPC %label SPC "list:" SPC %list.getSize() SPC "objects" @ (%names $= "" ? "" : " (" @ %names @ ")"));
}

function WorldDemo::joinTeam(%this)
{
   HarnwickInn.teamNumber = $OST_PLAYER;
}

function WorldDemo::report(%this)
{
   %this.describe("server building", kvgGetServerBuildingList());
   %this.describe("server character", kvgGetServerCharacterList());
   %this.describe("server prop", kvgGetServerPropList());
   %this.describe("server other", kvgGetServerOtherList());
   %this.describe("client building", kvgGetClientBuildingList());
   %this.describe("client character", kvgGetClientCharacterList());
   %this.describe("client prop", kvgGetClientPropList());
   echo("World: player buildings in production:" SPC kvgGetServerBuildingListMatchCount("", $OST_PLAYER, $BuildingState::Production));
}

function WorldDemo::healed(%this)
{
   echo("World: the stone heals to" SPC Stone.health);
   echo("World: the settler's name is" SPC Ada.name @ "; the oak can be damaged:" SPC Oak.canDamage);
   %this.delete();
}

%worldDemo = new ScriptObject(WorldDemo);
%worldDemo.schedule(64, joinTeam);
%worldDemo.schedule(160, report);
%worldDemo.schedule(240, healed);
