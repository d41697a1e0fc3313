/*
 * Turns a timer's clock into a point on a rectangle's border and draws the textured fan from that
 * point clockwise to twelve o'clock. onAdd has BuildTicks work out the centre, the radius and the
 * two tick sets, on which everything later depends. For each frame RenderTimer asks GetWipeOutline
 * for the border points; that in turn gets the wipe's edge from GetWipePoint and orders the ticks
 * by BorderPosition. Coordinates are pixels from the top-left corner, with y growing downwards.
 */
#include "Game/World/Timer/os_bmptimer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/memory.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/glContext.h"

namespace KVG {

namespace {

constexpr F32 kTwoPi = 6.2831855f;
constexpr F32 kHalfPi = 1.5707964f;
constexpr F32 kTolerance = 0.0001f;

// The segment from a to b against the ray from origin along dir: the hit point when the
// segment is crossed at or ahead of the origin.
bool RaySegment(const Point2F& origin, const Point2F& dir, const Point2F& a, const Point2F& b, Point2F& hit)
{
   const Point2F edge(b.x - a.x, b.y - a.y);
   // Solves origin + t * dir = a + s * edge by Cramer's rule. A determinant near zero means that
   // the ray and the segment are parallel, or that one of them has almost no length.
   const F32 det = dir.x * (-edge.y) - dir.y * (-edge.x);
   if (std::fabs(det) < kTolerance)
      return false;
   const Point2F rel(a.x - origin.x, a.y - origin.y);
   const F32 t = (rel.x * (-edge.y) - rel.y * (-edge.x)) / det;
   const F32 s = (dir.x * rel.y - dir.y * rel.x) / det;
   // The slack on s keeps a ray through a corner from slipping between the two edges that meet
   // there.
   if (t < 0.0f || s < -kTolerance || s > 1.0f + kTolerance)
      return false;
   hit.set(origin.x + dir.x * t, origin.y + dir.y * t);
   return true;
}

// The value of the set nearest to v, the lower one on a tie.
F32 Snap(const std::set<F32>& values, F32 v)
{
   if (values.empty())
      return v;
   // The first value not below v; the nearest one is either this or its predecessor.
   auto above = values.lower_bound(v);
   if (above == values.end())
      return *values.rbegin();
   if (above == values.begin())
      return *above;
   auto below = std::prev(above);
   return (v - *below) <= (*above - v) ? *below : *above;
}

} // namespace

KVBmpTimer::KVBmpTimer() : texture(StringTable->insert("", true)) {}

KVBmpTimer::~KVBmpTimer() = default;

void KVBmpTimer::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("KVBmpTimer", "Fields for the bitmap timer class");
   addProtectedField("texture", TypeFilename, Offset(texture, KVBmpTimer), &SetTexture, nullptr, 1, nullptr,
                     "Sets the texture to use for the bitmap timer");
   addProtectedField("tickDistance", TypeF32, Offset(tickDistance, KVBmpTimer), &SetTickDistance, nullptr, 1,
                     nullptr, "Distance to next tick vertex");
   addProtectedField("renderExt", TypePoint2F, Offset(renderExt, KVBmpTimer), &SetRenderExt, nullptr, 1,
                     nullptr, "Rectangle that is rendered to");
   endGroup("KVBmpTimer");
}

// Stores the name only together with a handle that loaded, so a bad file name leaves the former
// texture in place. The setters return false because they have stored the value themselves and the
// console must not write the raw text over it.
bool KVBmpTimer::SetTexture(ConsoleObject* obj, const char* data)
{
   KVBmpTimer* timer = static_cast<KVBmpTimer*>(obj);
   TextureHandle handle(data, BitmapTexture, true);
   if (handle) {
      timer->textureHandle = handle;
      timer->texture = StringTable->insert(data, true);
   }
   return false;
}

bool KVBmpTimer::SetTickDistance(ConsoleObject* obj, const char* data)
{
   // Text that is no number reads as 0 and is refused like a negative value, so the old distance
   // stays.
   const F32 value = F32(std::atof(data));
   if (value > 0.0f)
      static_cast<KVBmpTimer*>(obj)->tickDistance = value;
   return false;
}

bool KVBmpTimer::SetRenderExt(ConsoleObject* obj, const char* data)
{
   F32 w = 0.0f, h = 0.0f;
   if (std::sscanf(data, "%g %g", &w, &h) == 2 && w > 0.0f && h > 0.0f)
      static_cast<KVBmpTimer*>(obj)->renderExt.set(w, h);
   return false;
}

bool KVBmpTimer::onAdd()
{
   if (!Parent::onAdd())
      return false;
   xTicks.reset(hwNewNothrow std::set<F32>);
   yTicks.reset(hwNewNothrow std::set<F32>);
   return xTicks && yTicks && BuildTicks();
}

void KVBmpTimer::onRemove()
{
   xTicks.reset();
   yTicks.reset();
   Parent::onRemove();
}

bool KVBmpTimer::IntersectBorder(const Point2F& target, bool topAndRightOnly, Point2F& hit) const
{
   const F32 w = renderExt.x, h = renderExt.y;
   const Point2F dir(target.x - centre.x, target.y - centre.y);
   const Point2F corners[4] = {Point2F(0, 0), Point2F(w, 0), Point2F(w, h), Point2F(0, h)};
   // Top, right, bottom, left.
   const U32 edges = topAndRightOnly ? 2 : 4;
   // Edge i runs from corner i to the next one, and the first hit wins. A ray through the top
   // right corner therefore counts as a hit on the top edge.
   for (U32 i = 0; i < edges; i++)
      if (RaySegment(centre, dir, corners[i], corners[(i + 1) % 4], hit))
         return true;
   return false;
}

bool KVBmpTimer::BuildTicks()
{
   if (!(renderExt.x > 0.0f && renderExt.y > 0.0f && tickDistance > kTolerance && xTicks && yTicks))
      return false;
   xTicks->clear();
   yTicks->clear();
   centre.set(renderExt.x / 2.0f, renderExt.y / 2.0f);
   radius = std::sqrt(centre.x * centre.x + centre.y * centre.y);
   // An arc of tickDistance on the circle, as an angle. An extent of 60 by 80 gives centre (30,
   // 40) and radius 50; a distance of 10 then gives steps of 0.2, and the quarter turn holds eight
   // ticks, from 0 to 1.4.
   const F32 step = tickDistance / radius;
   for (U32 i = 0;; i++) {
      // Multiplied afresh rather than summed, so that rounding errors do not pile up over many
      // ticks.
      const F32 a = F32(i) * step;
      if (a > kHalfPi)
         break;
      const Point2F onCircle(centre.x + std::sin(a) * radius, centre.y - std::cos(a) * radius);
      Point2F hit;
      // A miss undoes the whole build; the zero radius makes GetWipeOutline return an empty
      // outline.
      if (!IntersectBorder(onCircle, true, hit)) {
         xTicks->clear();
         yTicks->clear();
         centre.set(0.0f, 0.0f);
         radius = 0.0f;
         return false;
      }
      xTicks->insert(hit.x);
      yTicks->insert(hit.y);
   }
   // Only the first quarter was traced; mirroring about the centre supplies the rest. Copies are
   // walked because the mirrored values go into the same sets, where the loop could meet them
   // again.
   const std::set<F32> xs = *xTicks, ys = *yTicks;
   for (F32 v : xs)
      xTicks->insert(2.0f * centre.x - v);
   for (F32 v : ys)
      yTicks->insert(2.0f * centre.y - v);
   return true;
}

Point2F KVBmpTimer::GetWipePoint(F32 t) const
{
   // A timer of no length counts as run out.
   F32 f = endTime > startTime ? (t - startTime) / (endTime - startTime) : 1.0f;
   f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
   // Zero points straight up and the angle grows clockwise. With an extent of 60 by 80, a quarter
   // of the run gives the target (80, 40) and the border point (60, 40) before snapping.
   const F32 angle = f * kTwoPi;
   const Point2F target(centre.x + std::sin(angle) * radius, centre.y - std::cos(angle) * radius);
   // Stays at the centre if no edge is hit, as with a zero radius.
   Point2F hit = centre;
   IntersectBorder(target, false, hit);
   if (xTicks && yTicks)
      hit.set(Snap(*xTicks, hit.x), Snap(*yTicks, hit.y));
   return hit;
}

// Clockwise distance along the border from twelve o'clock.
F32 KVBmpTimer::BorderPosition(const Point2F& p) const
{
   // For 60 by 80 the corners lie at 30 (top right), 110, 170 and 250 (top left), and the full
   // round is 280. The order of the tests matters: the last return is reached only by the left
   // half of the top edge.
   const F32 w = renderExt.x, h = renderExt.y, cx = centre.x;
   const F32 eps = 0.001f;
   if (std::fabs(p.y) < eps && p.x >= cx - eps)
      return p.x - cx;
   if (std::fabs(p.x - w) < eps)
      return (w - cx) + p.y;
   if (std::fabs(p.y - h) < eps)
      return (w - cx) + h + (w - p.x);
   if (std::fabs(p.x) < eps)
      return (w - cx) + h + w + (h - p.y);
   return (w - cx) + 2.0f * h + w + p.x;
}

void KVBmpTimer::GetWipeOutline(std::vector<Point2F>& outline)
{
   outline.clear();
   if (!xTicks || !yTicks || radius <= 0.0f)
      return;
   Point2F current = GetWipePoint(clock);
   const Point2F end = GetWipePoint(endTime);
   const F32 elapsed = clock - startTime;
   const F32 remaining = endTime - clock;
   // Near the end the wipe snaps to twelve o'clock, the same point as at the start, and would show
   // the whole rectangle again. In the second half of the run the last distinct point is used
   // instead, so a sliver remains.
   if (current.x == end.x && current.y == end.y && elapsed > remaining)
      current = lastPoint;
   else
      lastPoint = current;

   const F32 w = renderExt.x, h = renderExt.y, cx = centre.x;
   const F32 total = 2.0f * (w + h);
   // At twelve o'clock at the start the whole border remains.
   F32 from = BorderPosition(current);
   if (from >= total - 0.001f)
      from = 0.0f;

   // The border ticks, clockwise from twelve o'clock.
   std::vector<Point2F> ticks;
   // Each side leaves out the corner where it begins, since the side before it has already added
   // that one. The bottom and left sides are walked backwards to keep the order clockwise.
   for (F32 x : *xTicks)
      if (x > cx)
         ticks.push_back(Point2F(x, 0.0f));
   for (F32 y : *yTicks)
      if (y > 0.0f)
         ticks.push_back(Point2F(w, y));
   for (auto it = xTicks->rbegin(); it != xTicks->rend(); ++it)
      if (*it < w)
         ticks.push_back(Point2F(*it, h));
   for (auto it = yTicks->rbegin(); it != yTicks->rend(); ++it)
      if (*it < h)
         ticks.push_back(Point2F(0.0f, *it));
   for (F32 x : *xTicks)
      if (x > 0.0f && x < cx)
         ticks.push_back(Point2F(x, 0.0f));

   outline.push_back(current);
   for (const Point2F& t : ticks) {
      const F32 s = BorderPosition(t);
      // The margins drop ticks that coincide with the current point or with twelve o'clock, which
      // is appended once after the loop.
      if (s > from + 0.001f && s < total - 0.001f)
         outline.push_back(t);
   }
   outline.push_back(Point2F(cx, 0.0f));
}

void KVBmpTimer::RenderTimer(const Point2F& point, const Point2F&)
{
   std::vector<Point2F> outline;
   GetWipeOutline(outline);
   if (outline.size() < 2 || !GFX::makeActiveCurrent())
      return;
   const U32 glName = textureHandle.getGLName();
   const F32 texW = F32(textureHandle.getTexWidth()), texH = F32(textureHandle.getTexHeight());
   const F32 bmpW = F32(textureHandle.getWidth()), bmpH = F32(textureHandle.getHeight());
   auto texCoord = [&](const Point2F& p) {
      // Scales from the extent to bitmap pixels, then to a fraction of the texture, which may be
      // larger than its bitmap. With an extent 60 wide and a 48 pixel bitmap in a 64 pixel
      // texture, x = 60 gives u = 0.75.
      F32 u = texW > 0.0f ? p.x * (bmpW / renderExt.x) / texW : 0.0f;
      F32 v = texH > 0.0f ? p.y * (bmpH / renderExt.y) / texH : 0.0f;
      u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
      v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
      glTexCoord2f(u, v);
   };
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   glTranslatef(point.x, point.y, 0.0f);
   glDisable(GL_LIGHTING);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   if (glName) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, glName);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
   }
   glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
   glBegin(GL_TRIANGLE_FAN);
   texCoord(centre);
   glVertex2f(centre.x, centre.y);
   for (const Point2F& p : outline) {
      texCoord(p);
      glVertex2f(p.x, p.y);
   }
   glEnd();
   // Only the matrix is restored; the other state is set to fixed values, so lighting is on
   // afterwards whatever it was before.
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_BLEND);
   glEnable(GL_LIGHTING);
   glPopMatrix();
}

IMPLEMENT_CONOBJECT(KVBmpTimer);

} // namespace KVG
