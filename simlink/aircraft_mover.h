#pragma once

#include <cstdint>
#include <functional>

#include "core/aircraft_placement.h"
#include "core/handler_context.h"
#include "core/position_source.h"
#include "simlink/fsuipc_client.h"
#include "simlink/link_control.h"

namespace tl {

// Moves the simulator's aircraft over FSUIPC: slew mode on, the latitude and longitude written in
// the simulator's encodings, slew mode back as it was, then the position read again, so that the
// labels and the next capture hold the new point. The altitude is left to the simulator. A failed
// exchange drops the link as a failed poll does.
class AircraftMover : public AircraftPlacement {
public:
    AircraftMover(const HandlerContext& context, FsuipcClient& client, LinkControl& link,
                  PositionSource& source);

    void moveAircraftTo(double latitude, double longitude) override;

private:
    // Queues the writes and carries them out; false when the link failed and has been dropped.
    bool exchange(const std::function<bool(std::uint32_t&)>& queue);

    HandlerContext context_;
    FsuipcClient& client_;
    LinkControl& link_;
    PositionSource& source_;
};

}  // namespace tl
