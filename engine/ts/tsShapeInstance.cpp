/*
 * Plays keyframe sequences on a shared shape, turns them into node transforms and casts rays
 * against the posed result. Setting or advancing a thread changes its position, which updateKeys()
 * turns into two keys and a blend. animate() lays those keys over the default pose and chains
 * parents to children into mNodeTransforms. Ray casts and mount lookups read those stored
 * matrices, so a thread change does not reach them until animate() or animateIfNeeded() runs
 * again.
 */
#include "engine/ts/tsShapeInstance.h"

#include <cmath>

#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/rayInfo.h"

U32 TSShapeInstance::smRenderFrame = 0;

namespace {

const MatrixF& identityMatrix()
{
   static const MatrixF m(true);
   return m;
}

// NaN fails both comparisons and comes back unchanged, so callers test std::isfinite() first.
F32 clampUnit(F32 v)
{
   return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Spherical blend of two unit rotations along the shorter arc.
QuatF slerp(const QuatF& a, const QuatF& bIn, F32 t)
{
   QuatF b = bIn;
   F32 cosom = mDot(a, b);
   // q and -q are the same rotation; flipping one when the dot product is negative takes the
   // shorter way round.
   if (cosom < 0.0f) {
      cosom = -cosom;
      b.set(-b.x, -b.y, -b.z, -b.w);
   }
   F32 s0 = 1.0f - t;
   F32 s1 = t;
   // For nearly equal rotations sin(omega) approaches 0 and the division would blow up, so the
   // plain linear weights stay. This also keeps a dot product rounded above 1 away from acos().
   if (cosom < 0.9995f) {
      const F32 omega = std::acos(cosom);
      const F32 sinom = std::sin(omega);
      s0 = std::sin((1.0f - t) * omega) / sinom;
      s1 = std::sin(t * omega) / sinom;
   }
   QuatF r(a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1);
   r.normalize();
   return r;
}

// Moller-Trumbore, both faces. t in [0, 1] along start..end.
bool rayTriangle(const Point3F& start, const Point3F& end, const Point3F v[3], F32* t)
{
   const Point3F dir = end - start;
   const Point3F e1 = v[1] - v[0];
   const Point3F e2 = v[2] - v[0];
   const Point3F p = mCross(dir, e2);
   const F32 det = mDot(e1, p);
   // The determinant is near zero when the segment is parallel to the triangle's plane, has no
   // length, or the triangle has no area.
   if (std::fabs(det) < 1e-12f)
      return false;
   const F32 inv = 1.0f / det;
   const Point3F s = start - v[0];
   const F32 u = mDot(s, p) * inv;
   if (u < 0.0f || u > 1.0f)
      return false;
   const Point3F q = mCross(s, e1);
   const F32 w = mDot(dir, q) * inv;
   if (w < 0.0f || u + w > 1.0f)
      return false;
   // dir is not normalized, so this is a fraction of the segment and not a distance; hits beyond
   // either end are dropped.
   const F32 hitT = mDot(e2, q) * inv;
   if (hitT < 0.0f || hitT > 1.0f)
      return false;
   *t = hitT;
   return true;
}

} // namespace

//------------------------------------------------------------------------------------------
// TSThread

void TSThread::updateKeys(const TSShape& shape)
{
   if (mState.sequence < 0 || mState.sequence >= (S32)shape.sequences.size()) {
      mState.keyA = mState.keyB = 0;
      mKeyBlend = 0.0f;
      return;
   }
   const TSShape::Sequence& seq = shape.sequences[mState.sequence];
   const S32 n = seq.frameCount;
   if (seq.cyclic) {
      // Frames sit at k / n of the cycle; the last blends back into the first.
      const F32 f = mState.position * (F32)n;
      // With 4 frames, position 0.875 gives f = 3.5: key 3 blended halfway into key 0. Position 1
      // gives a = 4, which the modulo below wraps to key 0.
      S32 a = (S32)std::floor(f);
      mKeyBlend = f - (F32)a;
      a = ((a % n) + n) % n;
      mState.keyA = a;
      mState.keyB = (a + 1) % n;
   } else if (n == 1) {
      mState.keyA = mState.keyB = 0;
      mKeyBlend = 0.0f;
   } else {
      // Frames sit at k / (n - 1): the first at 0, the last at 1.
      const F32 f = mState.position * (F32)(n - 1);
      // With 5 frames, position 1 gives a = 4, pulled back to 3 so that keyB = 4 still exists; the
      // blend is then 1, which is exactly the last frame.
      S32 a = (S32)std::floor(f);
      if (a > n - 2)
         a = n - 2;
      if (a < 0)
         a = 0;
      mState.keyA = a;
      mState.keyB = a + 1;
      mKeyBlend = clampUnit(f - (F32)a);
   }
}

//------------------------------------------------------------------------------------------
// TSShapeInstance

TSShapeInstance::TSShapeInstance(std::shared_ptr<TSShape> shape) : mShape(std::move(shape))
{
   // An empty shape stands in for null, so the other methods can use mShape without a test.
   if (!mShape)
      mShape = std::make_shared<TSShape>();
   mMaterialNames = mShape->materials;
   // Fills mNodeTransforms with the default pose, so node lookups work before the first frame.
   animate();
}

TSShapeInstance::~TSShapeInstance()
{
   // The instance owns its threads, so pointers from addThread() end with it.
   for (TSThread* t : mThreads)
      delete t;
}

TSThread* TSShapeInstance::addThread()
{
   TSThread* t = hwNew TSThread(this);
   mThreads.push_back(t);
   return t;
}

void TSShapeInstance::destroyThread(TSThread* thread)
{
   if (thread && mThreads.remove(thread))
      delete thread;
}

void TSShapeInstance::setSequence(TSThread* thread, S32 seq, F32 pos)
{
   if (!thread)
      return;
   thread->mState.sequence = (seq >= 0 && seq < (S32)mShape->sequences.size()) ? seq : -1;
   thread->mState.position = std::isfinite(pos) ? clampUnit(pos) : 0.0f;
   thread->mHitEnd = false;
   thread->updateKeys(*mShape);
}

// Unlike setSequence(), this leaves mHitEnd as it was.
void TSShapeInstance::setPos(TSThread* thread, F32 pos)
{
   if (!thread)
      return;
   thread->mState.position = std::isfinite(pos) ? clampUnit(pos) : 0.0f;
   thread->updateKeys(*mShape);
}

void TSShapeInstance::setTimeScale(TSThread* thread, F32 scale)
{
   if (thread && std::isfinite(scale))
      thread->mState.timeScale = scale;
}

void TSShapeInstance::advanceTime(F32 dt, TSThread* thread)
{
   if (!thread)
      return;
   // Cleared before the early return, so the flag tells about the latest call alone.
   thread->mHitEnd = false;
   const S32 s = thread->mState.sequence;
   if (s < 0 || s >= (S32)mShape->sequences.size() || !std::isfinite(dt))
      return;
   const TSShape::Sequence& seq = mShape->sequences[s];
   // Positions are fractions of the sequence: dt 0.5 at time scale 2 over 4 seconds moves by 0.25.
   const F32 delta = dt * thread->mState.timeScale / seq.duration;
   F32 pos = thread->mState.position + delta;
   if (seq.cyclic) {
      // Subtracting the floor wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75 when
      // playing backwards.
      pos -= std::floor(pos);
      if (pos >= 1.0f) // rounding of a tiny negative position
         pos = 0.0f;
   } else if (pos >= 1.0f) {
      pos = 1.0f;
      // The end counts as hit only when moving towards it; a thread resting at 1 with no time
      // passing does not report it.
      thread->mHitEnd = delta > 0.0f;
   } else if (pos <= 0.0f) {
      pos = 0.0f;
      thread->mHitEnd = delta < 0.0f;
   }
   thread->mState.position = pos;
   thread->updateKeys(*mShape);
}

// Every check comes before the first write, which is what leaves a refused thread unchanged.
bool TSShapeInstance::setPlayState(TSThread* thread, const TSThread::PlayState& state)
{
   if (!thread)
      return false;
   if (state.sequence < -1 || state.sequence >= (S32)mShape->sequences.size())
      return false;
   if (!std::isfinite(state.position) || state.position < 0.0f || state.position > 1.0f ||
       !std::isfinite(state.timeScale))
      return false;
   // animate() indexes the sequence's keys with these values, so they must lie within its frames.
   // Without a sequence they are not read there and go unchecked.
   if (state.sequence >= 0) {
      const S32 n = mShape->sequences[state.sequence].frameCount;
      if (state.keyA < 0 || state.keyA >= n || state.keyB < 0 || state.keyB >= n)
         return false;
   }
   thread->mState = state;
   thread->mHitEnd = false;
   // The blend follows from the position; the keys stay as saved.
   TSThread probe(this);
   // updateKeys() would overwrite the saved keys, so it runs on a temporary thread and only the
   // blend is copied back.
   probe.mState = state;
   probe.updateKeys(*mShape);
   thread->mKeyBlend = probe.mKeyBlend;
   return true;
}

//------------------------------------------------------------------------------------------
// Nodes

void TSShapeInstance::animate()
{
   const TSShape& shape = *mShape;
   const U32 count = shape.nodes.size();
   Vector<Point3F> positions;
   Vector<QuatF> rotations;
   positions.setSize(count);
   rotations.setSize(count);
   // Starts from the default pose, so nodes that no sequence animates keep their own position and
   // rotation.
   for (U32 i = 0; i < count; i++) {
      positions[i] = shape.nodes[i].position;
      rotations[i] = shape.nodes[i].rotation;
   }
   for (const TSThread* thread : mThreads) {
      const S32 s = thread->getSequence();
      if (s < 0 || s >= (S32)shape.sequences.size())
         continue;
      const TSShape::Sequence& seq = shape.sequences[s];
      const F32 blend = thread->getKeyBlend();
      for (U32 k = 0; k < seq.nodes.size(); k++) {
         // Keys are grouped by animated node: with 4 frames, key 3 of the third node (k = 2) is at
         // 2 * 4 + 3 = 11.
         const TSShape::NodeKey& a = seq.keys[k * seq.frameCount + thread->getKeyA()];
         const TSShape::NodeKey& b = seq.keys[k * seq.frameCount + thread->getKeyB()];
         const S32 node = seq.nodes[k];
         positions[node].interpolate(a.position, b.position, blend);
         rotations[node] = slerp(a.rotation, b.rotation, blend);
      }
   }
   mNodeTransforms.setSize(count);
   for (U32 i = 0; i < count; i++) {
      MatrixF local(true);
      rotations[i].setMatrix(&local);
      local.setPosition(positions[i]);
      const S32 parent = shape.nodes[i].parent;
      // Parents come before their children in the file, so theirs is ready.
      if (parent >= 0)
         mNodeTransforms[i].mul(mNodeTransforms[parent], local);
      else
         mNodeTransforms[i] = local;
   }
}

void TSShapeInstance::animateIfNeeded()
{
   // mLastAnimateFrame starts at U32_MAX while the frame number starts at 0, so the first call
   // animates. A thread changed later in the same frame waits for the next one unless animate() is
   // called directly.
   if (mLastAnimateFrame == smRenderFrame)
      return;
   mLastAnimateFrame = smRenderFrame;
   animate();
}

const MatrixF& TSShapeInstance::getNodeTransform(S32 node) const
{
   // Also covers the -1 that getMountNode() gives for a slot without a node. The static identity
   // keeps the returned reference valid.
   if (node < 0 || node >= (S32)mNodeTransforms.size())
      return identityMatrix();
   return mNodeTransforms[node];
}

MatrixF TSShapeInstance::getMountTransform(U32 slot) const
{
   return getNodeTransform(mShape->getMountNode(slot));
}

//------------------------------------------------------------------------------------------
// Details and skin

void TSShapeInstance::setCurrentDetail(S32 dl)
{
   const S32 count = (S32)mShape->getVisibleDetailCount();
   // With no visible details the index is 0, so 0 does not prove that a detail exists.
   mCurrentDetail = count == 0 ? 0 : mClamp(dl, 0, count - 1);
}

S32 TSShapeInstance::selectDetail(F32 pixelSize)
{
   const S32 count = (S32)mShape->getVisibleDetailCount();
   S32 dl = 0;
   // With sizes 200, 80 and 20, a pixel size of 100 passes over 200 and stops at index 1. At 10
   // none fits, and the bound on dl stops at index 2.
   while (dl + 1 < count && F32(mShape->details[mShape->getVisibleDetail(U32(dl))].size) > pixelSize)
      dl++;
   mCurrentDetail = dl;
   return dl;
}

void TSShapeInstance::reSkin(const char* skinName)
{
   mTexturesFound = false;
   mSkinName = skinName ? skinName : "";
   const bool restore = mSkinName.empty() || dStricmp(mSkinName.c_str(), "base") == 0;
   for (U32 i = 0; i < mShape->materials.size(); i++) {
      // Names are built from the shape's originals and not from the current ones, so one skin can
      // directly follow another.
      const std::string& original = mShape->materials[i];
      // substr(4) keeps the dot: skin "red" turns "base.head" into "red.head". A bare "base." is
      // left alone.
      if (!restore && original.size() > 5 && dStrnicmp(original.c_str(), "base.", 5) == 0)
         mMaterialNames[i] = mSkinName + original.substr(4);
      else
         mMaterialNames[i] = original;
   }
}

const char* TSShapeInstance::getMaterialName(U32 i) const
{
   // The pointer refers to the stored string, so do not keep it across reSkin().
   return i < mMaterialNames.size() ? mMaterialNames[i].c_str() : "";
}

//------------------------------------------------------------------------------------------
// Ray casts

bool TSShapeInstance::castRayDetail(S32 detail, const Point3F& start, const Point3F& end, RayInfo* info)
{
   if (detail < 0 || detail >= (S32)mShape->details.size())
      return false;
   const TSShape::Detail& d = mShape->details[detail];
   bool hit = false;
   F32 bestT = 2.0f;
   Point3F bestNormal;
   S32 bestMaterial = -1;
   for (const TSShape::Primitive& prim : d.primitives) {
      // Into the node's space; node transforms are rigid, so t carries over.
      MatrixF toNode = getNodeTransform(prim.node);
      // A primitive whose node matrix cannot be inverted is skipped and the others are still
      // tested.
      if (!toNode.affineInverse())
         continue;
      Point3F s, e;
      toNode.mulP(start, &s);
      toNode.mulP(end, &e);
      F32 t;
      Point3F n;
      if (prim.kind == TSShape::Primitive::Box) {
         if (!prim.box.collideLine(s, e, &t, &n))
            continue;
      } else {
         if (!rayTriangle(s, e, prim.verts, &t))
            continue;
         n = mCross(prim.verts[1] - prim.verts[0], prim.verts[2] - prim.verts[0]);
         // Triangles are hit from both sides, so the normal is turned against the ray when the
         // back face was struck.
         if (mDot(n, e - s) > 0.0f)
            n.neg(); // face the ray
         n.normalize();
      }
      // On equal t the earlier primitive wins.
      if (hit && !(t < bestT))
         continue;
      // The normal was found in the node's space; a rigid transform's rotation is enough to bring
      // it back to shape space.
      getNodeTransform(prim.node).mulV(n, &bestNormal);
      bestT = t;
      bestMaterial = prim.material;
      hit = true;
   }
   // info is written only on a hit, so a miss leaves the caller's data alone.
   if (hit && info) {
      info->t = bestT;
      info->normal = bestNormal;
      info->material = bestMaterial;
      info->point.interpolate(start, end, bestT);
   }
   return hit;
}

bool TSShapeInstance::castRayLOS(const Point3F& start, const Point3F& end, RayInfo* info)
{
   bool hit = false;
   RayInfo best;
   for (U32 i = 0; i < mShape->getLOSDetailCount(); i++) {
      RayInfo ri;
      // Each detail reports its own nearest hit, and the smallest t among them wins. They are
      // comparable because all use the same segment.
      if (castRayDetail(mShape->getLOSDetail(i), start, end, &ri) && (!hit || ri.t < best.t)) {
         best = ri;
         hit = true;
      }
   }
   if (hit && info)
      *info = best;
   return hit;
}

// Works as castRayLOS() does, over the collision details; a detail flagged for both is tested by
// both.
bool TSShapeInstance::castRayCollision(const Point3F& start, const Point3F& end, RayInfo* info)
{
   bool hit = false;
   RayInfo best;
   for (U32 i = 0; i < mShape->getCollisionDetailCount(); i++) {
      RayInfo ri;
      if (castRayDetail(mShape->getCollisionDetail(i), start, end, &ri) && (!hit || ri.t < best.t)) {
         best = ri;
         hit = true;
      }
   }
   if (hit && info)
      *info = best;
   return hit;
}

//------------------------------------------------------------------------------------------
// Drawing hook
