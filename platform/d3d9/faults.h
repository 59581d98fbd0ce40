// The fault switches of the Direct3D 9 and D3DX9 stand-ins (set through d3d9_test.h).
#pragma once

#include "platform/d3d9/d3d9_test.h"

namespace d3d9impl {

// True when this call of the operation is to fail; counts the call against the fault.
bool ShouldFail(d3d9test::Fault fault);

} // namespace d3d9impl
