#pragma once

#include "core/simulator_link.h"

namespace tl::test {

// A link whose connection the test sets; counts the closes.
class FakeSimulatorLink : public SimulatorLink {
public:
    bool connected() const override { return isConnected; }
    void close() override { ++closes; }

    bool isConnected = true;
    int closes = 0;
};

}  // namespace tl::test
