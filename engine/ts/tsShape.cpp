/*
 * Reads a line-based text format into a TSShape and offers lookups by name, by detail kind and by
 * mount slot. loadFile reads the file and passes the text to parse, which refuses binary data and
 * runs a ShapeParser over the rest. The parser takes one line at a time, dispatches on its first
 * word and stops at the first error, so the caller gets either a complete shape or null with a
 * message. References between parts are resolved to indices as lines are read, so a part must be
 * defined above the lines that name it.
 */
#include "engine/ts/tsShape.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"

//------------------------------------------------------------------------------------------
// Lookups

namespace {

// Works for any item type with a string member called name. Letter case is ignored and the first
// match wins; a null name gives -1 like an unknown one.
template <typename T> S32 findByName(const Vector<T>& items, const char* name)
{
   if (!name)
      return -1;
   for (U32 i = 0; i < items.size(); i++)
      if (dStricmp(items[i].name.c_str(), name) == 0)
         return (S32)i;
   return -1;
}

} // namespace

S32 TSShape::findNode(const char* name) const
{
   return findByName(nodes, name);
}
S32 TSShape::findSequence(const char* name) const
{
   return findByName(sequences, name);
}
S32 TSShape::findDetail(const char* name) const
{
   return findByName(details, name);
}

// Materials are bare strings without a name member, so findByName does not fit them.
S32 TSShape::findMaterial(const char* name) const
{
   if (!name)
      return -1;
   for (U32 i = 0; i < materials.size(); i++)
      if (dStricmp(materials[i].c_str(), name) == 0)
         return (S32)i;
   return -1;
}

S32 TSShape::getMountNode(U32 slot) const
{
   if (slot >= MaxMountNodes)
      return -1;
   // Slot 3 looks for "mount3". Sixteen bytes hold the five letters, up to ten digits and the
   // terminator.
   char name[16];
   dSprintf(name, sizeof(name), "mount%u", slot);
   return findNode(name);
}

namespace {

// The three tests sort details by their flags. A detail with both flags counts as a line-of-sight
// and as a collision detail, but never as a visible one.
bool isLOSDetail(const TSShape::Detail& d)
{
   return d.los;
}
bool isCollisionDetail(const TSShape::Detail& d)
{
   return d.collision;
}
bool isVisibleDetail(const TSShape::Detail& d)
{
   return !d.los && !d.collision;
}

// Takes the same tests as nthDetail, so every index below the count it returns finds a detail
// there.
U32 countDetails(const Vector<TSShape::Detail>& details, bool (*kind)(const TSShape::Detail&))
{
   U32 n = 0;
   for (const TSShape::Detail& d : details)
      n += kind(d) ? 1 : 0;
   return n;
}

// The index of the i-th detail of the kind in file order, or -1.
S32 nthDetail(const Vector<TSShape::Detail>& details, bool (*kind)(const TSShape::Detail&), U32 i)
{
   // The countdown runs only on a match, because && skips it otherwise. With matches at 1 and 4
   // and i = 1, detail 1 lowers i to 0 and detail 4 is returned.
   for (U32 d = 0; d < details.size(); d++)
      if (kind(details[d]) && i-- == 0)
         return (S32)d;
   return -1;
}

} // namespace

U32 TSShape::getLOSDetailCount() const
{
   return countDetails(details, isLOSDetail);
}
S32 TSShape::getLOSDetail(U32 i) const
{
   return nthDetail(details, isLOSDetail, i);
}
U32 TSShape::getCollisionDetailCount() const
{
   return countDetails(details, isCollisionDetail);
}
S32 TSShape::getCollisionDetail(U32 i) const
{
   return nthDetail(details, isCollisionDetail, i);
}
U32 TSShape::getVisibleDetailCount() const
{
   return countDetails(details, isVisibleDetail);
}

S32 TSShape::getVisibleDetail(U32 i) const
{
   // Finest first; equal sizes keep file order.
   Vector<S32> visible;
   // An insertion sort of detail indices: sizes 10, 50 and 50 give the order 1, 2, 0. The >= puts
   // a later detail behind an earlier one of equal size. The list is built again on each call.
   for (U32 d = 0; d < details.size(); d++)
      if (isVisibleDetail(details[d])) {
         U32 at = 0;
         while (at < visible.size() && details[visible[at]].size >= details[d].size)
            at++;
         visible.insert(at, (S32)d);
      }
   return i < visible.size() ? visible[i] : -1;
}

MatrixF TSShape::getNodeLocalTransform(S32 node) const
{
   // A bad index, such as the -1 of a failed lookup, yields the identity. The parent's transform
   // is not applied here.
   MatrixF m(true);
   if (node < 0 || node >= (S32)nodes.size())
      return m;
   nodes[node].rotation.setMatrix(&m);
   m.setPosition(nodes[node].position);
   return m;
}

//------------------------------------------------------------------------------------------
// Parser

namespace {

// Holds the state of one pass over one text. It keeps a pointer to the text and no copy, so the
// text must outlive it, and since nothing is reset, each parse needs a new instance.
class ShapeParser
{
public:
   ShapeParser(const char* text, U32 length) : mText(text), mLength(length) {}

   std::shared_ptr<TSShape> run(std::string* error);

private:
   bool nextLine();
   bool fail(const std::string& what);
   bool expectCount(U32 min, U32 max);
   bool number(U32 index, F32* out);
   bool integer(U32 index, S32* out);
   bool point(U32 index, Point3F* out);
   bool rotation(U32 index, QuatF* out);
   bool name(U32 index, std::string* out);
   bool nodeRef(U32 index, S32* out);
   bool materialRef(U32 index, S32* out);
   bool detailRef(U32 index, S32* out);
   bool addPrimitive(S32 detail, const TSShape::Primitive& prim);

   bool doBounds();
   bool doRadius();
   bool doMaterial();
   bool doNode();
   bool doDetail();
   bool doBox();
   bool doTriangle();
   bool doSequence();
   bool doKey();
   bool finish();

   const char* mText;
   U32 mLength;
   U32 mPos = 0;
   // The line being read, counted from 1 and put in front of each error message.
   U32 mLineNumber = 0;
   // The words of the current line, with the keyword at index 0 and its values from 1 on.
   Vector<std::string> mTokens;
   std::string mError;
   // Filled in step by step, even by lines that then fail; run() hands it out only when everything
   // succeeded.
   std::shared_ptr<TSShape> mShape = std::make_shared<TSShape>();
   bool mHaveBounds = false;
   bool mHaveRadius = false;
   // Per sequence, per animated node: which frames were given.
   Vector<Vector<U8>> mFramesGiven;
   // Keys made room for and not given yet: each still needs a line of its own further on.
   U64 mKeysOwed = 0;
};

// The shortest line that can give a key: "key s n 0 0 0 0".
constexpr U32 kShortestKeyLine = 15;

// Returns false so that callers can report an error and leave in one statement.
bool ShapeParser::fail(const std::string& what)
{
   char prefix[32];
   dSprintf(prefix, sizeof(prefix), "line %u: ", mLineNumber);
   mError = prefix + what;
   return false;
}

// Splits the next line into tokens, without the comment after '#'. False at the end.
bool ShapeParser::nextLine()
{
   mTokens.clear();
   if (mPos >= mLength)
      return false;
   // Blank and comment lines count too, so the numbers match what a text editor shows.
   mLineNumber++;
   std::string token;
   bool inComment = false;
   while (mPos < mLength) {
      const char c = mText[mPos++];
      if (c == '\n')
         break;
      // The rest of a comment is still consumed, so that mPos ends at the start of the next line.
      if (inComment)
         continue;
      if (c == '#') {
         inComment = true;
      } else if (dIsspace(c)) {
         if (!token.empty())
            mTokens.push_back(token);
         token.clear();
      } else {
         token += c;
      }
   }
   // Stores a word that ran up to the line's end or directly into a '#': "node#x" gives "node".
   if (!token.empty())
      mTokens.push_back(token);
   return true;
}

// Both limits include the keyword, while the message counts values only: expectCount(7, 7) on a
// line of five words reports "takes 6 values, not 4".
bool ShapeParser::expectCount(U32 min, U32 max)
{
   if (mTokens.size() < min || mTokens.size() > max) {
      char buf[96];
      if (min == max)
         dSprintf(buf, sizeof(buf), "\"%s\" takes %u values, not %u", mTokens[0].c_str(), min - 1,
                  mTokens.size() - 1);
      else
         dSprintf(buf, sizeof(buf), "\"%s\" takes %u to %u values, not %u", mTokens[0].c_str(), min - 1,
                  max - 1, mTokens.size() - 1);
      return fail(buf);
   }
   return true;
}

bool ShapeParser::number(U32 index, F32* out)
{
   const char* s = mTokens[index].c_str();
   char* end = nullptr;
   const F32 v = std::strtof(s, &end);
   // The whole word must be used up, so "1.5x" fails. The last test refuses "nan" and "inf", and
   // also "1e99", which overflows to infinity.
   if (end == s || *end != '\0' || !std::isfinite(v))
      return fail("\"" + mTokens[index] + "\" is not a number");
   *out = v;
   return true;
}

bool ShapeParser::integer(U32 index, S32* out)
{
   const char* s = mTokens[index].c_str();
   char* end = nullptr;
   const long v = std::strtol(s, &end, 10);
   // A fraction such as "1.5" stops at the point and is refused. The range is tested before the
   // cast, which could otherwise change the value.
   if (end == s || *end != '\0' || v < S32_MIN || v > S32_MAX)
      return fail("\"" + mTokens[index] + "\" is not a whole number");
   *out = (S32)v;
   return true;
}

// Reads three words from index on; the caller must have checked that the line has them. It stops
// at the first bad one, so the message names that word.
bool ShapeParser::point(U32 index, Point3F* out)
{
   return number(index, &out->x) && number(index + 1, &out->y) && number(index + 2, &out->z);
}

// Axis x y z and an angle in degrees, turning right-handed about the axis.
bool ShapeParser::rotation(U32 index, QuatF* out)
{
   Point3F axis;
   F32 degrees;
   if (!point(index, &axis) || !number(index + 3, &degrees))
      return false;
   // A zero axis has no direction and cannot be scaled to length 1. Other lengths are fine: "0 0 2
   // 90" is a quarter turn about z.
   if (axis.isZero())
      return fail("a rotation axis must not be zero");
   axis.normalize();
   out->set(AngAxisF(axis, mDegToRad(degrees)));
   return true;
}

bool ShapeParser::name(U32 index, std::string* out)
{
   if (mTokens[index].size() > 255)
      return fail("a name is longer than 255 characters");
   *out = mTokens[index];
   return true;
}

// Searches only the nodes read so far. A node's parent therefore has a lower index than the node
// itself, and parent chains cannot form a loop.
bool ShapeParser::nodeRef(U32 index, S32* out)
{
   *out = mShape->findNode(mTokens[index].c_str());
   if (*out < 0)
      return fail("unknown node \"" + mTokens[index] + "\"");
   return true;
}

bool ShapeParser::materialRef(U32 index, S32* out)
{
   *out = mShape->findMaterial(mTokens[index].c_str());
   if (*out < 0)
      return fail("unknown material \"" + mTokens[index] + "\"");
   return true;
}

bool ShapeParser::detailRef(U32 index, S32* out)
{
   *out = mShape->findDetail(mTokens[index].c_str());
   if (*out < 0)
      return fail("unknown detail \"" + mTokens[index] + "\"");
   return true;
}

// Expects an index already checked by detailRef.
bool ShapeParser::addPrimitive(S32 detail, const TSShape::Primitive& prim)
{
   Vector<TSShape::Primitive>& prims = mShape->details[detail].primitives;
   if (prims.size() >= TSShape::MaxPrimitives)
      return fail("too many primitives in one detail");
   prims.push_back(prim);
   return true;
}

bool ShapeParser::doBounds()
{
   if (!expectCount(7, 7))
      return false;
   Box3F b;
   if (!point(1, &b.minExtents) || !point(4, &b.maxExtents))
      return false;
   if (!b.isValidBox())
      return fail("bounds: the minimum lies above the maximum");
   // A second bounds line replaces the first.
   mShape->bounds = b;
   mHaveBounds = true;
   return true;
}

bool ShapeParser::doRadius()
{
   // Written straight into the shape; that is harmless on failure, since the shape is then
   // discarded.
   if (!expectCount(2, 2) || !number(1, &mShape->radius))
      return false;
   if (mShape->radius < 0.0f)
      return fail("radius must not be negative");
   mHaveRadius = true;
   return true;
}

bool ShapeParser::doMaterial()
{
   if (!expectCount(2, 2))
      return false;
   if (mShape->materials.size() >= TSShape::MaxMaterials)
      return fail("too many materials");
   // Later lines refer to materials by name, so a name may occur once. As the lookup ignores case,
   // "Metal" and "metal" clash.
   if (mShape->findMaterial(mTokens[1].c_str()) >= 0)
      return fail("material \"" + mTokens[1] + "\" is given twice");
   std::string n;
   if (!name(1, &n))
      return false;
   mShape->materials.push_back(n);
   return true;
}

// node <name> <parent|-> <x> <y> <z> [<ax> <ay> <az> <degrees>]
bool ShapeParser::doNode()
{
   // Only two lengths are right, without or with the four rotation values. expectCount would also
   // let 7 to 9 words through.
   if (mTokens.size() != 6 && mTokens.size() != 10)
      return fail("\"node\" takes a name, a parent, a position and an optional rotation");
   if (mShape->nodes.size() >= TSShape::MaxNodes)
      return fail("too many nodes");
   TSShape::Node node;
   if (!name(1, &node.name))
      return false;
   if (mShape->findNode(node.name.c_str()) >= 0)
      return fail("node \"" + node.name + "\" is given twice");
   // The node itself is not in the list yet, so naming it as its own parent is an unknown node. A
   // "-" leaves parent at its default.
   if (mTokens[2] != "-" && !nodeRef(2, &node.parent))
      return false;
   if (!point(3, &node.position))
      return false;
   if (mTokens.size() == 10 && !rotation(6, &node.rotation))
      return false;
   mShape->nodes.push_back(node);
   return true;
}

// detail <name> <size> [los] [collision]
bool ShapeParser::doDetail()
{
   if (!expectCount(3, 5))
      return false;
   if (mShape->details.size() >= TSShape::MaxDetails)
      return fail("too many details");
   TSShape::Detail detail;
   if (!name(1, &detail.name) || !integer(2, &detail.size))
      return false;
   if (mShape->findDetail(detail.name.c_str()) >= 0)
      return fail("detail \"" + detail.name + "\" is given twice");
   // The flags may come in either order, and a repeated one has no further effect.
   for (U32 i = 3; i < mTokens.size(); i++) {
      if (dStricmp(mTokens[i].c_str(), "los") == 0)
         detail.los = true;
      else if (dStricmp(mTokens[i].c_str(), "collision") == 0)
         detail.collision = true;
      else
         return fail("unknown detail flag \"" + mTokens[i] + "\"");
   }
   mShape->details.push_back(detail);
   return true;
}

// box <detail> <node> <min x y z> <max x y z> [material]
bool ShapeParser::doBox()
{
   // Nine words are the keyword, the detail, the node and six coordinates; a tenth is the
   // material.
   if (!expectCount(9, 10))
      return false;
   S32 d;
   if (!detailRef(1, &d))
      return false;
   TSShape::Primitive prim;
   prim.kind = TSShape::Primitive::Box;
   if (!nodeRef(2, &prim.node) || !point(3, &prim.box.minExtents) || !point(6, &prim.box.maxExtents))
      return false;
   if (!prim.box.isValidBox())
      return fail("box: the minimum lies above the maximum");
   if (mTokens.size() == 10 && !materialRef(9, &prim.material))
      return false;
   return addPrimitive(d, prim);
}

// triangle <detail> <node> <x y z> <x y z> <x y z> [material]
bool ShapeParser::doTriangle()
{
   if (!expectCount(12, 13))
      return false;
   S32 d;
   if (!detailRef(1, &d))
      return false;
   TSShape::Primitive prim;
   prim.kind = TSShape::Primitive::Triangle;
   if (!nodeRef(2, &prim.node) || !point(3, &prim.verts[0]) || !point(6, &prim.verts[1]) ||
       !point(9, &prim.verts[2]))
      return false;
   // The cross product of two edges vanishes when they are parallel: corners (0,0,0), (1,0,0) and
   // (2,0,0) give edges (1,0,0) and (2,0,0). Two equal corners are caught as well. Such a triangle
   // has no area and no normal.
   if (mCross(prim.verts[1] - prim.verts[0], prim.verts[2] - prim.verts[0]).isZero())
      return fail("triangle: the three corners lie on one line");
   if (mTokens.size() == 13 && !materialRef(12, &prim.material))
      return false;
   return addPrimitive(d, prim);
}

// sequence <name> <duration> <cyclic|once> <frames>
bool ShapeParser::doSequence()
{
   if (!expectCount(5, 5))
      return false;
   if (mShape->sequences.size() >= TSShape::MaxSequences)
      return fail("too many sequences");
   TSShape::Sequence seq;
   if (!name(1, &seq.name) || !number(2, &seq.duration) || !integer(4, &seq.frameCount))
      return false;
   if (mShape->findSequence(seq.name.c_str()) >= 0)
      return fail("sequence \"" + seq.name + "\" is given twice");
   if (!(seq.duration > 0.0f))
      return fail("a sequence lasts more than 0 seconds");
   if (dStricmp(mTokens[3].c_str(), "cyclic") == 0)
      seq.cyclic = true;
   else if (dStricmp(mTokens[3].c_str(), "once") != 0)
      return fail("a sequence is \"cyclic\" or \"once\", not \"" + mTokens[3] + "\"");
   if (seq.frameCount < 1 || seq.frameCount > (S32)TSShape::MaxFrames)
      return fail("a sequence has 1 to 4096 frames");
   mShape->sequences.push_back(seq);
   // Must follow every new sequence, since doKey and finish use the sequence's index here too.
   mFramesGiven.push_back(Vector<U8>());
   return true;
}

// key <sequence> <node> <frame> <x y z> [<ax> <ay> <az> <degrees>]
bool ShapeParser::doKey()
{
   if (mTokens.size() != 7 && mTokens.size() != 11)
      return fail("\"key\" takes a sequence, a node, a frame, a position and an optional rotation");
   const S32 s = mShape->findSequence(mTokens[1].c_str());
   if (s < 0)
      return fail("unknown sequence \"" + mTokens[1] + "\"");
   TSShape::Sequence& seq = mShape->sequences[s];
   S32 node, frame;
   if (!nodeRef(2, &node) || !integer(3, &frame))
      return false;
   if (frame < 0 || frame >= seq.frameCount)
      return fail("frame " + mTokens[3] + " is outside sequence \"" + seq.name + "\"");
   TSShape::NodeKey key;
   if (!point(4, &key.position))
      return false;
   if (mTokens.size() == 11 && !rotation(7, &key.rotation))
      return false;

   // A slot is the node's place within this sequence, not its index in the shape. It is created by
   // the node's first key, so nodes without keys take no room.
   S32 slot = -1;
   for (U32 i = 0; i < seq.nodes.size(); i++)
      if (seq.nodes[i] == node)
         slot = (S32)i;
   Vector<U8>& given = mFramesGiven[s];
   if (slot < 0) {
      // Room is made for every frame of the node at once. A file that could not hold a line
      // for each key still owed is refused before anything is allocated, so a small file
      // cannot ask for gigabytes.
      const U64 owed = mKeysOwed + U64(seq.frameCount) - 1;
      if (owed * kShortestKeyLine > mLength - mPos)
         return fail("sequence \"" + seq.name + "\" needs more keys than the file can hold");
      slot = (S32)seq.nodes.size();
      seq.nodes.push_back(node);
      // The new node's frames go at the end, so the positions of earlier slots do not shift. Both
      // vectors must grow by the same amount.
      seq.keys.increment(seq.frameCount);
      given.increment(seq.frameCount);
      mKeysOwed += U64(seq.frameCount);
   }
   // All frames of one node lie together: with 10 frames, slot 2 and frame 3 give 2 * 10 + 3 = 23.
   const U32 at = (U32)slot * seq.frameCount + frame;
   if (given[at])
      return fail("frame " + mTokens[3] + " of node \"" + mTokens[2] + "\" is given twice");
   given[at] = 1;
   // Lowered only after the duplicate test, so each frame is paid off once.
   mKeysOwed--;
   seq.keys[at] = key;
   return true;
}

// Checks what only the complete text can show. Its errors carry the number of the last line read.
bool ShapeParser::finish()
{
   if (!mHaveBounds)
      return fail("the shape has no bounds");
   if (!mHaveRadius) {
      // Without a radius line, half the diagonal of the bounds is used, which reaches from the
      // centre to the corners: a box of 2 by 4 by 4 has a diagonal of 6 and gets radius 3.
      const Box3F& b = mShape->bounds;
      mShape->radius = (b.maxExtents - b.minExtents).len() * 0.5f;
   }
   for (U32 s = 0; s < mShape->sequences.size(); s++) {
      const TSShape::Sequence& seq = mShape->sequences[s];
      // Every node that has one key in a sequence must have them all, as gaps are not filled in. A
      // sequence without keys passes.
      for (U32 i = 0; i < seq.nodes.size(); i++)
         for (S32 f = 0; f < seq.frameCount; f++)
            if (!mFramesGiven[s][i * seq.frameCount + f]) {
               char buf[64];
               dSprintf(buf, sizeof(buf), "frame %d", f);
               return fail("sequence \"" + seq.name + "\" lacks " + buf + " of node \"" +
                           mShape->nodes[seq.nodes[i]].name + "\"");
            }
   }
   return true;
}

std::shared_ptr<TSShape> ShapeParser::run(std::string* error)
{
   bool ok = true;
   bool sawHeader = false;
   bool sawEnd = false;
   // Once a line fails the loop ends, so mError keeps the first error.
   while (ok && nextLine()) {
      if (mTokens.empty())
         continue;
      const char* cmd = mTokens[0].c_str();
      // Tested before the keywords, so that only blank lines and comments may follow "end".
      if (sawEnd) {
         ok = fail("text after \"end\"");
      } else if (!sawHeader) {
         if (mTokens.size() != 2 || dStricmp(cmd, "hwshape") != 0)
            ok = fail("not a shape file (it must start with \"hwshape 1\")");
         else if (mTokens[1] != "1")
            ok = fail("unsupported shape format version " + mTokens[1]);
         sawHeader = true;
      } else if (dStricmp(cmd, "bounds") == 0)
         ok = doBounds();
      else if (dStricmp(cmd, "radius") == 0)
         ok = doRadius();
      else if (dStricmp(cmd, "material") == 0)
         ok = doMaterial();
      else if (dStricmp(cmd, "node") == 0)
         ok = doNode();
      else if (dStricmp(cmd, "detail") == 0)
         ok = doDetail();
      else if (dStricmp(cmd, "box") == 0)
         ok = doBox();
      else if (dStricmp(cmd, "triangle") == 0)
         ok = doTriangle();
      else if (dStricmp(cmd, "sequence") == 0)
         ok = doSequence();
      else if (dStricmp(cmd, "key") == 0)
         ok = doKey();
      else if (dStricmp(cmd, "end") == 0)
         ok = mTokens.size() == 1 ? (sawEnd = true) : fail("\"end\" takes no values");
      else
         ok = fail("unknown keyword \"" + mTokens[0] + "\"");
   }
   if (ok && !sawHeader) {
      mLineNumber = 1;
      ok = fail("the file is empty");
   } else if (ok && !sawEnd) {
      ok = fail("the file ends before \"end\" (cut short?)");
   }
   if (ok)
      ok = finish();
   if (!ok) {
      if (error)
         *error = mError;
      return nullptr;
   }
   return mShape;
}

} // namespace

// The text needs no terminator, since length alone bounds the reading. On success error is left as
// it was.
std::shared_ptr<TSShape> TSShape::parse(const char* text, U32 length, std::string* error)
{
   if (!text) {
      if (error)
         *error = "no text";
      return nullptr;
   }
   // A zero byte would end a word early wherever it is read as a C string, so a name could be
   // compared only in part.
   for (U32 i = 0; i < length; i++)
      if (text[i] == '\0') {
         if (error)
            *error = "not a shape file (it holds binary data)";
         return nullptr;
      }
   ShapeParser parser(text, length);
   return parser.run(error);
}

std::shared_ptr<TSShape> TSShape::loadFile(const char* path, std::string* error)
{
   // Puts the path in front of every message and copes with a null path, as it also serves the
   // check for one.
   auto failWith = [&](const std::string& what) -> std::shared_ptr<TSShape> {
      if (error)
         *error = std::string(path ? path : "") + ": " + what;
      return nullptr;
   };
   if (!path || !*path)
      return failWith("no file name");
   Platform::FileHandle file(Platform::fopen(path, "rb"));
   if (!file)
      return failWith("cannot open the file");
   std::string text;
   char buf[4096];
   std::size_t n;
   while ((n = std::fread(buf, 1, sizeof(buf), file.get())) > 0) {
      text.append(buf, n);
      // Checked after each block, so an oversized file is given up without reading the rest, and
      // the size fits the 32-bit length that parse takes.
      if (text.size() > MaxFileSize)
         return failWith("the file is larger than 4 MB");
   }
   // A read of 0 bytes means the end or an error, and only this test tells them apart.
   if (std::ferror(file.get()))
      return failWith("cannot read the file");

   std::string why;
   std::shared_ptr<TSShape> shape = parse(text.data(), (U32)text.size(), &why);
   if (!shape)
      return failWith(why);
   // Set here alone; a shape made by calling parse directly has no path assigned.
   shape->sourcePath = path;
   return shape;
}
