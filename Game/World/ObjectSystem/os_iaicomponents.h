#pragma once
// What the object manager asks of AI components, which the AI subsystem defines: the template an
// AI component was copied from (saved with it), copying a template into one, and re-planning its
// paths around a changed area of the pathing grid. Until the AI installs itself, a stand-in
// answers that there is no template and does nothing.

#include "Game/Utilities/service.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"

namespace KVG {

class IComponent;

class IAIComponents : public Service<IAIComponents>
{
public:
   virtual ~IAIComponents() = default;
   // The name of the template the component was copied from; "" when none.
   virtual const char* GetTemplateName(IComponent* ai)
   {
      (void)ai;
      return "";
   }
   // Copies the AI manager's template of that name into the component; false when none.
   virtual bool CopyTemplate(IComponent* ai, const char* templateName)
   {
      (void)ai;
      (void)templateName;
      return false;
   }
   // The component's pathing object re-plans every path that crosses the rectangle.
   virtual void RepathAroundRect(IComponent* ai, const RectF& area)
   {
      (void)ai;
      (void)area;
   }
};

template <> IAIComponents& Service<IAIComponents>::StandIn();

} // namespace KVG
