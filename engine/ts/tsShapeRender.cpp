// Drawing a shape instance: the current visible detail's boxes and triangles, placed by the
// animated node transforms, gathered into one vertex array per draw (and one more per
// textured material).

#include <GL/gl.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/gfx/glContext.h"
#include "engine/scene/sceneRender.h"
#include "engine/ts/tsShapeInstance.h"

// Turns one shape instance into OpenGL client-array draws. render() updates the animation, picks a
// detail and sends its primitives through pushBox and pushTriangle, which place the corners with
// the node's matrix and append vertices to a batch. Batch 0 takes untextured primitives, coloured
// by material name; batch m + 1 takes those of textured material m. The batches sit in one static
// buffer shared by all instances, so render() empties them before filling and two renders must not
// overlap. smRenderAlpha scales the alpha of every vertex.
F32 TSShapeInstance::smRenderAlpha = 1.0f;

namespace {

// Interleaved as the pointer calls in render() expect: 3 + 3 + 4 + 2 floats, a stride of 48 bytes.
// A changed array size must be matched by the component count there.
struct ShapeVertex
{
   F32 pos[3];
   F32 normal[3];
   F32 colour[4];
   F32 uv[2];
};

// The draw buffers, reused from draw to draw: the untextured primitives, then one per
// textured material.
Vector<Vector<ShapeVertex>>& scratch()
{
   static Vector<Vector<ShapeVertex>> verts;
   return verts;
}

// Textures lie over the shape's bounds, seen along the axis a face turns to most.
struct TextureLayout
{
   Box3F bounds;
   // Drops the axis where n is largest and scales the other two coordinates to the bounds: with x
   // from 2 to 6, p.x = 3 gives (3 - 2) / 4 = 0.25. Only magnitudes are compared, so n need not be
   // unit length. On a tie z wins, then x.
   Point2F uv(const Point3F& p, const Point3F& n) const
   {
      const F32 ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
      const Point3F lo = bounds.minExtents, size = bounds.maxExtents - bounds.minExtents;
      auto f = [](F32 v, F32 lo, F32 len) { return len > 0.0f ? (v - lo) / len : 0.0f; };
      if (az >= ax && az >= ay)
         return Point2F(f(p.x, lo.x, size.x), f(p.y, lo.y, size.y));
      if (ax >= ay)
         return Point2F(f(p.y, lo.y, size.y), 1.0f - f(p.z, lo.z, size.z));
      return Point2F(f(p.x, lo.x, size.x), 1.0f - f(p.z, lo.z, size.z));
   }
};

// Folds the case of haystack only, so word must be given in lower case. The p[i] test stops a
// partial match at the terminator, before anything past it is read.
bool contains(const char* haystack, const char* word)
{
   const size_t n = std::strlen(word);
   for (const char* p = haystack; *p; p++) {
      size_t i = 0;
      while (i < n && p[i] && std::tolower((unsigned char)p[i]) == word[i])
         i++;
      if (i == n)
         return true;
   }
   return false;
}

void push(Vector<ShapeVertex>& out, const Point3F& p, const Point3F& n, const ColorF& c, const Point2F& uv)
{
   ShapeVertex v;
   v.uv[0] = uv.x;
   v.uv[1] = uv.y;
   v.pos[0] = p.x;
   v.pos[1] = p.y;
   v.pos[2] = p.z;
   v.normal[0] = n.x;
   v.normal[1] = n.y;
   v.normal[2] = n.z;
   v.colour[0] = c.r;
   v.colour[1] = c.g;
   v.colour[2] = c.b;
   v.colour[3] = c.a;
   out.push_back(v);
}

void pushTriangle(Vector<ShapeVertex>& out, const MatrixF& node, const Point3F corners[3], const ColorF& c,
                  const TextureLayout& layout)
{
   Point3F p[3];
   for (int i = 0; i < 3; i++)
      node.mulP(corners[i], &p[i]);
   // Taken from the transformed corners, so the normal follows whatever the matrix does to the
   // triangle. A zero-area triangle, such as half a side face of a box without height, has no
   // direction to normalise and is dropped.
   Point3F n = mCross(p[1] - p[0], p[2] - p[0]);
   if (n.lenSquared() == 0.0f)
      return;
   n.normalize();
   // Laid out in the node's own space, so that the texture moves with the node.
   const Point3F own = mCross(corners[1] - corners[0], corners[2] - corners[0]);
   for (int i = 0; i < 3; i++)
      push(out, p[i], n, c, layout.uv(corners[i], own));
}

void pushBox(Vector<ShapeVertex>& out, const MatrixF& node, const Box3F& box, const ColorF& c,
             const TextureLayout& layout)
{
   const Point3F& a = box.minExtents;
   const Point3F& b = box.maxExtents;
   // Each face as a quad, counter-clockwise seen from outside.
   const Point3F faces[6][4] = {
      {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}, // bottom
      {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, // top
      {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}, // -y
      {{b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}}, // +y
      {{a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}}, // -x
      {{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, // +x
   };
   for (const auto& q : faces) {
      // Both halves share the diagonal from q[0] to q[2] and keep the quad's winding, so their
      // normals agree. A solid box gives 6 * 2 * 3 = 36 vertices.
      const Point3F t0[3] = {q[0], q[1], q[2]};
      const Point3F t1[3] = {q[0], q[2], q[3]};
      pushTriangle(out, node, t0, c, layout);
      pushTriangle(out, node, t1, c, layout);
   }
}

} // namespace

ColorF TSShapeInstance::getMaterialColor(const char* name)
{
   struct Entry
   {
      const char* word;
      ColorF colour;
   };
   static const Entry table[] = {
      {"roof", ColorF(0.62f, 0.22f, 0.16f)},        {"door", ColorF(0.35f, 0.22f, 0.12f)},
      {"wall", ColorF(0.86f, 0.80f, 0.66f)},        {"trunk", ColorF(0.42f, 0.28f, 0.15f)},
      {"bark", ColorF(0.42f, 0.28f, 0.15f)},        {"leaves", ColorF(0.20f, 0.52f, 0.18f)},
      {"legs", ColorF(0.36f, 0.30f, 0.24f)},        {"wood", ColorF(0.55f, 0.38f, 0.20f)},
      {"leaf", ColorF(0.20f, 0.52f, 0.18f)},        {"crown", ColorF(0.20f, 0.52f, 0.18f)},
      {"rock", ColorF(0.50f, 0.50f, 0.48f)},        {"stone", ColorF(0.58f, 0.57f, 0.54f)},
      {"skin", ColorF(0.90f, 0.70f, 0.55f)},        {"head", ColorF(0.90f, 0.70f, 0.55f)},
      {"body", ColorF(0.25f, 0.35f, 0.70f)},        {"cloth", ColorF(0.25f, 0.35f, 0.70f)},
      {"metal", ColorF(0.70f, 0.72f, 0.75f)},       {"blade", ColorF(0.70f, 0.72f, 0.75f)},
      {"water", ColorF(0.20f, 0.40f, 0.75f, 0.6f)},
   };
   // The first match in table order wins: "Wood_Door" contains two of the words and gets the door
   // colour, because door stands before wood.
   if (name)
      for (const Entry& e : table)
         if (contains(name, e.word))
            return e.colour;
   // Anything else: a steady colour of its own, so that parts stay apart.
   U32 hash = 2166136261u;
   for (const char* p = name ? name : ""; *p; p++)
      hash = (hash ^ U8(std::tolower((unsigned char)*p))) * 16777619u;
   // A hash byte adds at most 255 / 640, which keeps the channels between 0.4 and about 0.8; a
   // byte of 128 gives 0.6.
   return ColorF(0.4f + F32(hash & 0xff) / 640.0f, 0.4f + F32((hash >> 8) & 0xff) / 640.0f,
                 0.4f + F32((hash >> 16) & 0xff) / 640.0f);
}

// While mTexturesFound is false, the first call with an active context loads the textures of all
// materials at once; later calls only index the result. A call without a context returns before
// the flag is set, so it does not use up the search. An index past the end gives the empty handle.
const TextureHandle& TSShapeInstance::getMaterialTexture(U32 i)
{
   static const TextureHandle none;
   if (!GFX::isActive())
      return none;
   if (!mTexturesFound) {
      mTexturesFound = true;
      mMaterialTextures.setSize(mMaterialNames.size());
      std::string folder = mShape->sourcePath;
      const size_t slash = folder.find_last_of('/');
      folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
      // Most materials have no file: each path is looked for once in the process.
      static std::unordered_set<std::string> missing;
      for (U32 m = 0; m < mMaterialNames.size(); m++) {
         mMaterialTextures[m].clear();
         if (mMaterialNames[m].empty() || mShape->sourcePath.empty())
            continue;
         const std::string path = folder + mMaterialNames[m];
         // The set is shared by all instances, so a path that failed once is not tried again in
         // this process, even if the file appears later.
         if (!missing.count(path) && !mMaterialTextures[m].set(path.c_str(), MeshTexture))
            missing.insert(path);
      }
   }
   return i < mMaterialTextures.size() ? mMaterialTextures[i] : none;
}

void TSShapeInstance::render()
{
   // Done before the early return, so the animation and the render count move on even when nothing
   // can be drawn.
   animateIfNeeded();
   mRenderCount++;
   if (!GFX::isActive() || mShape->getVisibleDetailCount() == 0)
      return;
   // With three visible details, -1 becomes 0 and 5 becomes 2. The check for zero details above
   // keeps the upper limit from being -1.
   const S32 visible = mClamp(mCurrentDetail, 0, S32(mShape->getVisibleDetailCount()) - 1);
   const TSShape::Detail& detail = mShape->details[mShape->getVisibleDetail(U32(visible))];
   Vector<Vector<ShapeVertex>>& batches = scratch();
   batches.setSize(mMaterialNames.size() + 1);
   for (Vector<ShapeVertex>& b : batches)
      b.clear();
   const TextureLayout layout{mShape->bounds};
   for (const TSShape::Primitive& prim : detail.primitives) {
      // A negative index, or one past the known materials, counts as untextured and goes to batch
      // 0, so it cannot select a batch that does not exist.
      const bool textured = prim.material >= 0 && getMaterialTexture(U32(prim.material)).getGLName() != 0;
      ColorF colour = textured
                         ? ColorF(1.0f, 1.0f, 1.0f, 1.0f)
                         : getMaterialColor(prim.material >= 0 ? getMaterialName(U32(prim.material)) : "");
      colour.a *= smRenderAlpha;
      Vector<ShapeVertex>& verts = batches[textured ? U32(prim.material) + 1 : 0];
      const MatrixF& node = getNodeTransform(prim.node);
      if (prim.kind == TSShape::Primitive::Box)
         pushBox(verts, node, prim.box, colour, layout);
      else
         pushTriangle(verts, node, prim.verts, colour, layout);
   }
   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_NORMAL_ARRAY);
   glEnableClientState(GL_COLOR_ARRAY);
   for (U32 b = 0; b < batches.size(); b++) {
      const Vector<ShapeVertex>& verts = batches[b];
      if (verts.empty())
         continue;
      if (b > 0) {
         SceneRender::bindModulatedTexture(getMaterialTexture(b - 1));
         glEnableClientState(GL_TEXTURE_COORD_ARRAY);
         glTexCoordPointer(2, GL_FLOAT, sizeof(ShapeVertex), verts[0].uv);
      }
      // The pointers aim straight into the batch's memory, so verts must not grow or move until
      // glDrawArrays returns.
      glVertexPointer(3, GL_FLOAT, sizeof(ShapeVertex), verts[0].pos);
      glNormalPointer(GL_FLOAT, sizeof(ShapeVertex), verts[0].normal);
      glColorPointer(4, GL_FLOAT, sizeof(ShapeVertex), verts[0].colour);
      glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
      if (b > 0) {
         glDisableClientState(GL_TEXTURE_COORD_ARRAY);
         SceneRender::unbindTexture();
      }
   }
   glDisableClientState(GL_COLOR_ARRAY);
   glDisableClientState(GL_NORMAL_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
}
