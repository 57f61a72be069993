#pragma once

namespace tl {

// The connection to the simulator as the rest of the program sees it.
class SimulatorLink {
public:
    virtual ~SimulatorLink() = default;
    // True from a successful connect until the link is dropped.
    virtual bool connected() const = 0;
    // Closes the simulator's connection without changing the link's state.
    virtual void close() = 0;
};

}  // namespace tl
