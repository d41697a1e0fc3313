// Game objects from script: the inn is turned and read back, settler Ada looks around, the
// detail level is raised and lowered, a newcomer is given a spot away from the crowd, and Ada
// picks up tools into the player's inventory.

function GameObjectsDemo::start(%this)
{
   echo("GameObjects: the inn is a" SPC HarnwickInn.getType() SPC "facing" SPC mFloor(HarnwickInn.getZRotation() + 0.5) SPC "degrees");
   HarnwickInn.rotateZ(90);
   echo("GameObjects: turned with its footprint, it faces" SPC mFloor(HarnwickInn.getZRotation() + 0.5) SPC "degrees");
   HarnwickInn.rotateZ(-90);
   HarnwickInn.setRotationZ(3.1415927);
   echo("GameObjects: turned alone, footprint left as it was, it faces" SPC mFloor(HarnwickInn.getZRotation() + 0.5) SPC "degrees");
   HarnwickInn.setRotationZ(0);
   echo("GameObjects: the inn has" SPC HarnwickInn.numHotSpots() SPC "hot spots," SPC HarnwickInn.numAvailableHotSpots() SPC "free");
   echo("GameObjects: Ada is a server object:" SPC Ada.isServerObject() @ ", dead:" SPC Ada.isDead() @ ", saved as" SPC Ada.getSaveID());
   echo("GameObjects: Ada stands in the Village zone:" SPC Ada.isInZone(Village) @ "; a player's settler there:" SPC isTeamInZone($OST_PLAYER, Village));
   echo("GameObjects: Ada sees the inn:" SPC Ada.canSeeObj(HarnwickInn) @ "; her AI:" SPC Ada.getAIName());
   echo("GameObjects: until the sample datablocks list components, the inn's makes buildings:" SPC isBuildingData(HarnwickInnData) @ ", Ada's characters:" SPC isCharacterData(SettlerData));

   setDetailLevel(5);
   echo("GameObjects: detail level asked 5, set" SPC getDetailLevel());
   setDetailLevel(0);
   echo("GameObjects: detail level back to" SPC getDetailLevel());

   echo("GameObjects: with no listed character about, a newcomer asked for at Ada's spot is put at" SPC kvgGetCharacterPlacement(getWord(Ada.position, 0), getWord(Ada.position, 1)));

   // Ada's tools go into the player's inventory on the connection.
   invCreate(LocalClientConnection);
   invSetSlotCount(LocalClientConnection, 2);
   invPlaceItem(LocalClientConnection, 0, 3, 5, 3);
   invPlaceItem(LocalClientConnection, 1, 4, 1);
   echo("GameObjects: Ada picks up 5 axes, the stack holds" SPC invGetItemStackCount(LocalClientConnection, 0) SPC "of" SPC invGetItemStackMax(LocalClientConnection, 0));
   echo("GameObjects: she takes one out (item" SPC invPopItemFromStack(LocalClientConnection, 0) @ ")," SPC invGetItemStackCount(LocalClientConnection, 0) SPC "left; slot 1 holds item" SPC invGetItem(LocalClientConnection, 1));
   echo("GameObjects: saving Ada outside a saved game answers" SPC Ada.saveToFile());
}

%gameObjectsDemo = new ScriptObject(GameObjectsDemo);
%gameObjectsDemo.start();
