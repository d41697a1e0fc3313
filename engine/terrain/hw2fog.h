#pragma once
// The fog of war layer: one vertex per object (or footprint) cell over the terrain, raised
// from vertexMin to vertexMax above the ground as the player's objects reveal it. Cells that
// become fully visible are marked revealed (fog state 2) in the object grid. The scene that
// holds the layer lives for the whole process; scripts make and drop the layer.

#include <vector>

#include "Game/Utilities/singleton.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

namespace KVG {
class KVGameObj;
class SightGrid;
} // namespace KVG

class FogLayer
{
public:
   enum Kind
   {
      ObjectGrid = 0,
      FootprintGrid = 1,
      NotBuilt = 2,
   };
   struct Vertex
   {
      Point3F point;
      F32 base = 0.0f; // the terrain height under it
   };

   FogLayer() = default;
   virtual ~FogLayer() = default;

   // One vertex per cell of the chosen grid, each at vertexMin above the ground; false for
   // another kind (the layer is left empty). The object cells not yet revealed become
   // fogged (state 1), so that the player's objects can reveal them.
   bool Build(S32 kind);
   void Clear();
   // Moves the vertices that sit at the old limit to the new one.
   void SetVertexMin(F32 v);
   void SetVertexMax(F32 v);
   // Raises the vertices of the square around centre by the pattern, anchored at the square's
   // low corner; only cells whose fog state is not 0 take part. The number of vertices
   // whose cell it found fully revealed.
   S32 Reveal(const Point2F& centre, F32 radius, const KVG::SightGrid& pattern);
   // A blue wire mesh through the vertices, seen through the play view "PlayGui"'s camera;
   // nothing without that view or a context.
   void Render();
   // The mesh's line segments as pairs of vertex indices, in drawing order.
   void GetSegments(std::vector<U32>& out) const;

   S32 GetKind() const { return kind; }
   S32 GetRowLength() const { return rowLength; }
   F32 GetVertexMin() const { return vertexMin; }
   F32 GetVertexMax() const { return vertexMax; }
   const std::vector<Vertex>& GetVertices() const { return vertices; }

private:
   std::vector<Vertex> vertices;
   S32 kind = NotBuilt;
   F32 vertexMin = 0.0f;
   F32 vertexMax = 50.0f;
   S32 rowLength = 0;
};

class FogScene : public KVG::Singleton<FogScene>
{
public:
   FogScene() = default;
   virtual ~FogScene();

   // Around the object by its sight range and sight grid; nothing without either or a layer.
   // The number of vertices it found fully revealed.
   S32 RevealAround(const KVG::KVGameObj* object);
   void Render();

   // A new layer of the current kind replaces the old one.
   void Create();
   void Destroy();
   // A change rebuilds an existing layer with the new kind.
   void UseObjGrid(bool use);

   FogLayer* layer = nullptr;
   S32 fogFunction = 0;
   bool useObjGrid = true;
   F32 startDistance = 0.0f;
   F32 endDistance = 0.0f;
};
