// The object system: the component ids that scripts use, and what a script can ask the object
// manager about any object. A question about an object that does not exist, or that is no game
// object, gets a plain "no" (0), never an error.

kvgBuildObjectSystem();

echo("Objects: component kinds run from" SPC $CID_AI SPC "(AI) to" SPC $CID_COMMAND
     SPC "(command), so" SPC $NUM_COMPONENT_IDS SPC "in all; an unknown kind is" SPC $CID_INVALID);
echo("Objects: a building is kind" SPC $CID_BUILDING @ ", a target building" SPC $CID_TARGETBUILDING
     @ ", a character" SPC $CID_CHARACTER @ ", a prop" SPC $CID_PROP);
echo("Objects: game objects are kept in" SPC KVGameObjGroup.getName() @ ", a member of"
     SPC KVGameObjGroup.getGroup().getName());

%crate = new ScriptObject(DemoCrate);
echo("Objects: a plain script object is a building:" SPC kvgIsBuilding(%crate)
     @ ", a character:" SPC kvgIsCharacter(%crate) @ ", a prop:" SPC kvgIsProp(%crate)
     @ ", terrain:" SPC kvgIsTerrain(%crate));
echo("Objects: its building component is" SPC kvgQueryInterface(%crate, $CID_BUILDING)
     @ "; kind 12 finds" SPC kvgQueryInterface(%crate, 12));
echo("Objects: it is attached to" SPC kvgGetAttachedObjId(%crate) @ ", being no component");
echo("Objects: attaching a building to an object that does not exist:"
     SPC addStrCmpToObject("NoSuchObject", "Building"));
%crate.delete();
