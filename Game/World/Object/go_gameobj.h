#pragma once
// KVGameObj: the one engine object class behind every building, settler, animal, prop and
// other placeable thing of the world. A static shape with a team, health with healing and
// death, a footprint, hot spots, a straight-line move, a name, a highlight, and the effects
// and lights its datablock declares. Behaviour lives in components that the object manager
// makes from the datablock and attaches; the object carries the state every component reads.
//
// The game's own bits of the network state, one flag and its values each:
//    NameMask 0x20, HeadingMask 0x200000, TargetMask 0x800000, TeamMask 0x1000000,
//    HealthMask 0x2000000, PortraitMask 0x4000000, HighlightMask 0x8000000, MoveMask 0x10000000.

#include <memory>
#include <set>
#include <utility>

#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "engine/core/mColor.h"
#include "engine/core/tVector.h"
#include "engine/fx/afxEffectron.h"
#include "engine/game/staticShape.h"
#include "engine/lighting/sgLightObject.h"
#include "engine/sim/simObjectPtr.h"
#include "engine/terrain/hw2terrFootprint.h"

namespace KVG {

// The debug overlays of every game object's hot spots and building doors (renderHotspots and
// renderDoors).
extern bool gRenderHotspots;
extern bool gRenderDoors;

class IComponent;
class KVGameObjData;
class List;
class SightGrid;

class KVGameObj : public StaticShape, public IComponentOwner
{
public:
   typedef StaticShape Parent;

   enum GameObjMasks : U32
   {
      NameMask = 0x20,
      HeadingMask = 0x200000,
      TargetMask = 0x800000,
      TeamMask = 0x1000000,
      HealthMask = 0x2000000,
      PortraitMask = 0x4000000,
      HighlightMask = 0x8000000,
      MoveMask = 0x10000000,
   };
   // Team numbers ($OST_*).
   enum Team : S32
   {
      OST_NONE = -1,
      OST_NEUTRAL = 0,
      OST_PLAYER = 1,
   };
   // Health gained per fixed tick is the healing rate times this.
   static constexpr F32 TickSeconds = 0.032f;

   KVGameObj();
   ~KVGameObj() override;
   DECLARE_CONOBJECT(KVGameObj);
   static void initPersistFields();
   static void consoleInit();

   //--- engine operations
   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   void onScopeMarked(NetConnection* conn) override;
   void onGhostDetached(NetConnection* conn) override;
   void setShadowEnabled(bool enabled) override;
   void setTransform(const MatrixF& mat) override;
   void setPosition(const Point3F& pos) override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   void processTick(const Move* move) override;
   // The shape passes: the highlight lights the shape; a placement preview (an object with a
   // target) is drawn in the final pass, tinted red where it may not be placed.
   void drawShapePass(SceneState* state, SceneRenderImage* image) override;
   void drawShapeFinal(SceneState* state, SceneRenderImage* image) override;
   // A box test in object space (the shape's line-of-sight details answer when it has any).
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;
   // Area selection: the player's healthy, sober objects whose world box meets the volume.
   bool inSelectionVolume(const PlaneF planes[4], const Point3F nearPts[4], U32 typeMask) const override;

   //--- new operations
   // The placement check of the footprint where the object stands: records each cell's
   // result in its mark word and answers whether the object may be placed there.
   virtual bool UpdateFootprintPlacement(SceneState* state = nullptr, SceneRenderImage* image = nullptr);
   virtual void SetTargetObject(SimObjectId id);
   virtual void SetHighlight(F32 value);
   virtual void SetHeading(F32 angle);
   virtual void SetPlaceFootprint(bool place) { placeFootprint = place; }
   virtual bool IsLinkObj() const { return false; }
   // The highest mark over the footprint cells [c0, c1) x [r0, r1); sets the drawing colour.
   virtual S32 GetPlacementCode(U32 c0, U32 c1, U32 r0, U32 r1);
   // Folds a footprint cell code into the running placement result; answers code mod 4.
   virtual S32 MergeCellPlacementCode(S32 value, S32 other, S32& result);
   // The world corners of cell (x, y) of the datablock's footprint grid kind, at the
   // object's height: (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1).
   virtual void GetFootprintCellCorners(S32 x, S32 y, Point3F corners[4]) const;
   // Replaces the rotation by a turn about z (the footprint is not turned).
   void SetRotationZ(F32 angle);
   // The colour the placement overlay draws the last block in.
   const ColorF& GetPlacementColour() const { return placementColour; }

   //--- components (IComponentOwner; the object manager calls these)
   void OnComponentAttached(S32 componentId) override;
   void OnComponentDetached(S32 componentId) override;
   bool HasComponent(S32 componentId) const { return componentSet.count(componentId) != 0; }
   const std::set<S32>& GetComponentSet() const { return componentSet; }

   //--- team
   S32 GetTeam() const { return teamNumber; }
   bool IsOnTeam(S32 team) const { return teamNumber == team; }
   bool HasTeam() const { return teamNumber != OST_NONE; }
   // Notify sends the team change message.
   void SetTeam(S32 team, bool notify);

   //--- health
   // The datablock's healthMax plus healthMaxMod; 0 without a game object datablock.
   F32 GetMaxHealth() const;
   F32 GetHealth() const { return health; }
   void SetHealth(F32 value);
   void AddHealth(F32 amount);
   bool IsFullyHealed() const { return health >= GetMaxHealth(); }
   bool IsDead() const { return health <= 0.0f; }
   bool IsHealing() const { return isHealing; }
   void SetHealing(bool healing);
   bool CanDamage() const;
   S32 GetDamageSetting() const { return damageSetting; }
   bool IsMortal() const { return mortal; }
   bool IsDestroyed() const { return destroyed; }

   //--- datablock values (neutral without a game object datablock)
   KVGameObjData* GetGameObjData() const;
   U32 GetTypeHash() const { return typeHash; }
   F32 GetSightRange() const;
   const SightGrid* GetSightGrid() const;
   Point2F GetObjTileOffset() const;
   F32 GetPortraitRotation() const;
   bool GetUsesSmallMinimapIcon() const;

   //--- portrait, sounds, name, highlight
   void SetPortraitRender(bool render);
   bool GetPortraitRender() const { return portraitRender; }
   // Plays a clip of the datablock's list through the script; null when the list has none.
   const char* PlayVocal(const char* listName);
   const char* PlaySFX(const char* listName);
   void GenerateName();
   // Whether a zone of that name (ignoring case) holds the object-grid cell under the object.
   bool IsInZone(const char* zoneName) const;
   StringTableEntry GetObjName() const { return name; }
   F32 GetHighlight() const { return highlight; }

   //--- hot spots
   // Hot spot i (the origin for an index outside the list) less the footprint centre, in world
   // space, on the terrain. False without a game object datablock.
   bool GetHotSpotPosition(S32 i, Point3F& out) const;
   // Radians; turns with the object unless the hot spots are static.
   F32 GetHotSpotAngle(S32 i) const;
   bool IsHotSpotOccupied(S32 i) const;
   // Appends the occupant, even on an occupied index.
   bool OccupyHotSpot(S32 i, SimObjectId objectId);
   void UnoccupyHotSpot(SimObjectId objectId);
   // The first hot spot the object occupies, -1 when none.
   S32 GetObjectHotSpot(SimObjectId objectId) const;
   S32 CountAvailableHotSpots() const;
   // A free hot spot (random where several are free), -1 when none.
   S32 GetAvailableHotSpot() const;

   //--- placement preview (the drawing pass runs it for the object following the cursor):
   // drops a target that is no longer a game object, runs the footprint check and keeps its
   // answer for the placement test. A pathing failure passes to the caller.
   bool CheckPlacement(SceneState* state = nullptr, SceneRenderImage* image = nullptr);
   static bool GetLastPlacementVerdict() { return placementVerdict; }

   //--- footprint and placement state
   hw2terr::footPrint& GetFootprint() { return footprint; }
   const hw2terr::footPrint& GetFootprint() const { return footprint; }
   F32 GetFootprintRotation() const { return footprintRotation; }
   bool GetPlaceFootprint() const { return placeFootprint; }
   SimObjectId GetTargetObject() const { return targetObject; }
   F32 GetPendingRotation() const { return pendingRotation; }
   bool IsDoorBlocked() const { return doorBlocked; }
   void SetDoorBlocked(bool blocked) { doorBlocked = blocked; }
   bool IsOnRamp() const { return onRamp; }
   // Whether a datablock assignment makes components (false for portrait copies).
   void SetCreateComponents(bool create);
   bool GetCreateComponents() const { return createComponents; }

   //--- movement: straight legs at terrain height, one step per world tick
   // Server objects only. A zero-distance move asks the AI for its next leg at once.
   void MoveToDestination(const Point2F& destination, F32 speed, S32 aiComponentId);
   // Server objects only: stands still where it is.
   void ClearDestination();
   void ResetMovement();
   bool IsMoving() const { return velocity.x != 0.0f || velocity.y != 0.0f; }
   void MoveStep(F32 seconds);
   const Point2F& GetDestination() const { return destination; }
   const Point2F& GetVelocity() const { return velocity; }
   F32 GetSpeed() const { return speed; }

   //--- effects and lights
   // One effect placed on the object. The effect reads null while the detail level hides it,
   // when starting it failed, and once it has ended by itself.
   struct EffectRecord
   {
      SimObjectPtr<afxEffectron> effect;
      SimObjectPtr<afxEffectronData> dataBlock;
      Point3F offset;
      StringTableEntry name = nullptr; // the game effect's name, or ""
      S32 minDetail = 0;
   };
   // Appends a record and answers the new count; 0 (nothing added) for a null datablock.
   U32 AddEffect(afxEffectron* effect, afxEffectronData* data, const Point3F& offset, S32 minDetail,
                 const char* name);
   // Removes the records of the datablock (any with null) up to the first that holds a running
   // effect, and answers that effect; null when none.
   afxEffectron* TakeEffect(const afxEffectronData* data);
   // The same for the records of that name (ignoring case).
   afxEffectron* TakeEffectByName(const char* name);
   bool FindEffect(const char* name) const;
   // Whether a record of the datablock holds a running effect; with null, whether any record exists.
   bool HasEffectOf(const afxEffectronData* data) const;
   bool HasGameEffectDef(const char* name) const;
   // A new effectron of the datablock at the offset, bound to this object as every constraint
   // but the camera; null when it cannot be made. Not recorded.
   afxEffectron* StartEffectObject(afxEffectronData* data, const Point3F& offset);
   // Starts the datablock's game effect of that name once; true when it runs (or ran already).
   bool StartGameEffect(const char* name);
   // Starts the effects the current detail level shows and deletes those it hides.
   void RefreshEffectsForDetail();
   const Vector<EffectRecord>& GetEffects() const { return effects; }
   // The datablock's shadow refresh, effectrons and lights (lights start switched off).
   void CreateEffectsAndLights();
   // Whether a light of the datablock exists (any light with null).
   bool HasLight(const sgLightObjectData* data) const;
   // Switch the lights of the datablock (all with null).
   void SetLightsOn(const sgLightObjectData* data);
   void SetLightsOff(const sgLightObjectData* data);
   void UpdateLightPositions();
   // The light objects alive, one per light entry of the datablock.
   U32 GetLightCount() const;
   sgLightObject* GetLight(U32 i) const { return i < lights.size() ? lights[i].getObject() : nullptr; }

   //--- saved games
   // The object's record: the shape's, then the server's simulation state or the client's
   // task dialogs, each part closed by a section marker.
   bool SaveToFile(SaveStream& stream) override;
   // False at once on a damaged record; what was read before stays applied.
   bool LoadFromFile(SaveStream& stream) override;
   // The same with the saved game being written or read; false when none is.
   bool SaveToCurrentGame();
   bool LoadFromCurrentGame();
   S32 GetSaveID() const { return saveID; }
   S32 GetCarryOverID() const { return carryOverID; }
   // The last saveID handed out; only grows while the process runs.
   static S32 GetSaveIdCounter() { return saveIdCounter; }

   //--- the client's task dialogs (null on the server)
   List* GetTaskDialogs() const { return taskDialogs.get(); }
   // Appends a dialog to a ghost's list; the list lets go of it when it is deleted.
   void AddTaskDialog(SimObject* dialog);
   void onDeleteNotify(SimObject* obj) override;

   //--- detail level shared by every object (0 low .. 2 high)
   static S32 GetDetailLevel() { return detailLevel; }
   static void SetDetailLevelValue(S32 level) { detailLevel = level; }
   // Switches the shadows of the object database's server objects whose datablock detail level
   // the change crosses, stores the level, and refreshes their effects. Clamped to 0..2.
   static void ChangeDetailLevel(S32 level);
   // A point near `at` that no server character stands within 2 units of.
   static Point2F FindCharacterPlacement(Point2F at);
   // The terrain texture placement treats as road.
   static S32 GetRoadTexture() { return roadTexture; }
   static void SetRoadTexture(S32 texture) { roadTexture = texture; }

   // The field validators' work: health clamped into range; the damage setting from canDamage.
   void OnHealthFieldSet();
   void SetDamageSettingFromField();

   // Script field storage the validators and setters write.
   bool canDamage = true;
   F32 health = 50.0f;
   F32 healthMaxMod = 0.0f;
   S32 teamNumber = OST_NONE;
   S32 saveID = -1;
   S32 carryOverID = 0;

private:
   static bool setHealthMaxMod(ConsoleObject* obj, const char* data);
   static bool setTeamNumber(ConsoleObject* obj, const char* data);
   void MarkDirty(U32 bits);
   // The components made are added to `made` as they are attached.
   void CreateComponents(const KVGameObjData& data, Vector<IComponent*>& made);
   void SetTypeBits(U32 bits, bool set);
   bool HasHealthChanged(F32 before) const { return before != health; }
   void ClampHealth();
   void CallTeamScripts(S32 oldTeam, S32 newTeam);
   void TakeSaveId();
   // The game's part of the add and of the removal.
   void AddToWorld(KVGameObjData& data);
   void RemoveFromWorld();
   void SetLightsEnabled(const sgLightObjectData* data, bool enabled);
   // The removal: running effects and light objects are deleted.
   void DeleteEffectsAndLights();
   // Destroys the components attached to this object (an add that failed after making them).
   void DestroyOwnComponents();
   bool IsOpenCell(const hw2terr::footPrintCell& cell, bool building) const;
   // An idle settler on a blocked land cell walks to a free cell beside it, else to the door
   // of a building covering its cell.
   void StepOffBlockedCell();
   void SpreadFailure(U32 column, U32 row, bool building);
   // The footprint-grid cell under the footprint's first column and row.
   Point2I GetPlacementOrigin() const;
   // The placement check's blocks over the ground, coloured by their marks.
   void DrawPlacementOverlay(const SceneState& state);
   // Hot spots and the door, where renderHotspots and renderDoors switched them on.
   void DrawDebugOverlays(const SceneState& state);
   // The parts of the record after the shape's.
   bool SaveClientRecord(SaveStream& stream);
   bool SaveServerRecord(SaveStream& stream);
   bool LoadClientRecord(SaveStream& stream);
   bool LoadServerRecord(SaveStream& stream);

   std::set<S32> componentSet;
   U32 typeHash = 0;
   hw2terr::footPrint footprint;
   F32 footprintRotation = 0.0f;
   SimObjectId targetObject = 0;
   F32 pendingRotation = 0.0f;
   bool placeFootprint = false;
   bool doorBlocked = false;
   bool onRamp = false;
   bool createComponents = true;
   bool portraitRender = false;
   bool removeHat = true;
   S32 damageSetting = 0;
   F32 highlight = 0.0f;
   StringTableEntry name;
   bool isHealing = false;
   Vector<std::pair<S32, SimObjectId>> hotSpotOccupants;
   ColorF placementColour;
   Vector<EffectRecord> effects;
   Vector<SimObjectPtr<sgLightObject>> lights;
   std::unique_ptr<List> taskDialogs;
   S32 buildingState = 0;
   bool compInit = true;
   bool mortal = true;
   bool destroyed = false;
   F32 speed = 0.0f;
   Point2F destination;
   Point2F velocity;
   S32 aiComponentId = 0;

   static S32 saveIdCounter;
   static bool placementVerdict;
   static S32 detailLevel;
   static S32 roadTexture;
};

// The game object with that id; null when missing or of another class.
KVGameObj* GameObjectFromId(SimObjectId id);

} // namespace KVG
