// Starts the windowing system (offscreen in tests) once for every test of the tool.
#include <gtest/gtest.h>

#include "platform/vcl/forms.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { Application->Shutdown(); }
};

const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
