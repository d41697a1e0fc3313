#pragma once
// All math types in one include.

#include "engine/core/mBox.h"
#include "engine/core/mColor.h"
#include "engine/core/mMath.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPlane.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
