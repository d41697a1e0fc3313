#pragma once
// TSShape: the shared, read-only description of a shape loaded from our ".dts" text format
// (docs/shapes.md): bounds, a node tree, materials, detail levels made of boxes and triangles
// (some flagged for line-of-sight or collision tests), and sequences of node keyframes.
// Shapes come from TSShapeCache and are shared by every instance.

#include <memory>
#include <string>

#include "engine/core/mBox.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

class TSShape
{
public:
   // Limits of the format; a file beyond them is refused.
   enum : U32
   {
      MaxNodes = 256,
      MaxMaterials = 64,
      MaxDetails = 32,
      MaxPrimitives = 65536,
      MaxSequences = 256,
      MaxFrames = 4096,
      MaxMountNodes = 8,
      MaxFileSize = 4u << 20,
   };

   struct Node
   {
      std::string name;
      S32 parent = -1;  // an earlier node, or -1 for a root
      Point3F position; // relative to the parent
      QuatF rotation;
   };

   struct Primitive
   {
      enum Kind
      {
         Box,
         Triangle,
      };
      Kind kind = Box;
      S32 node = 0; // its coordinates are in this node's space
      S32 material = -1;
      Box3F box;        // Box
      Point3F verts[3]; // Triangle, counter-clockwise seen from the front
   };

   struct Detail
   {
      std::string name;
      S32 size = 0;           // larger means finer; visible details are sorted by it
      bool los = false;       // used by line-of-sight casts
      bool collision = false; // used by collision casts
      Vector<Primitive> primitives;
   };

   struct NodeKey
   {
      Point3F position;
      QuatF rotation;
   };

   struct Sequence
   {
      std::string name;
      F32 duration = 1.0f; // seconds, > 0
      bool cyclic = false;
      S32 frameCount = 1;
      Vector<S32> nodes; // the nodes it animates
      // frameCount keys per animated node: keys[n * frameCount + frame].
      Vector<NodeKey> keys;
   };

   Box3F bounds;
   F32 radius = 0.0f;
   Vector<Node> nodes;
   Vector<std::string> materials;
   Vector<Detail> details;
   Vector<Sequence> sequences;
   std::string sourcePath;

   // Lookups ignore case; -1 when missing.
   S32 findNode(const char* name) const;
   S32 findSequence(const char* name) const;
   S32 findDetail(const char* name) const;
   S32 findMaterial(const char* name) const;
   // The node "mount0".."mount7" of a slot, or -1.
   S32 getMountNode(U32 slot) const;

   U32 getSequenceCount() const { return sequences.size(); }
   // Line-of-sight and collision details, in file order.
   U32 getLOSDetailCount() const;
   S32 getLOSDetail(U32 i) const;
   U32 getCollisionDetailCount() const;
   S32 getCollisionDetail(U32 i) const;
   // Details neither LOS nor collision, finest (largest size) first.
   U32 getVisibleDetailCount() const;
   S32 getVisibleDetail(U32 i) const;

   // The node's default transform relative to its parent.
   MatrixF getNodeLocalTransform(S32 node) const;

   // Reads the text format. On failure: null, and *error (when given) says what and where,
   // as "line N: ...".
   static std::shared_ptr<TSShape> parse(const char* text, U32 length, std::string* error);
   // Reads a file (through the platform's path resolver). Errors name the file.
   static std::shared_ptr<TSShape> loadFile(const char* path, std::string* error);
};
