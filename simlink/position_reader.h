#pragma once

#include "core/handler_context.h"
#include "core/position_source.h"
#include "simlink/fsuipc_client.h"
#include "simlink/link_control.h"
#include "simlink/position_conversion.h"

namespace tl {

// Reads the aircraft's position and the ground altitude under it in one exchange, keeps the
// position and shows all three values in the window's labels. A failed exchange drops the link.
class PositionReader : public PositionSource {
public:
    PositionReader(const HandlerContext& context, FsuipcClient& client, LinkControl& link);

    void getPosition() override;

private:
    struct RawValues {
        PositionConversion::Bytes4 ground{};
        PositionConversion::Bytes8 longitude{};
        PositionConversion::Bytes8 latitude{};
    };

    // False when the link failed and has been dropped.
    bool exchange(RawValues& raw);
    void show(const RawValues& raw);

    HandlerContext context_;
    FsuipcClient& client_;
    LinkControl& link_;
    PositionConversion conversion_;
};

}  // namespace tl
