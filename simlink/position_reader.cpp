#include "simlink/position_reader.h"

#include "core/control_names.h"
#include "simlink/fsuipc_simulator_memory.h"

namespace tl {

PositionReader::PositionReader(const HandlerContext& context, FsuipcClient& client,
                               LinkControl& link)
    : context_(context), client_(client), link_(link), conversion_(context.numbers()) {}

void PositionReader::getPosition() {
    RawValues raw;
    const bool finished = context_.errors().guard("getPosition", [&] {
        if (exchange(raw)) {
            show(raw);
        }
    });
    if (!finished) {
        context_.window().showMessage(conversion_.rawGroundText(raw.ground));
    }
}

bool PositionReader::exchange(RawValues& raw) {
    std::uint32_t result = 0;
    // All three reads are queued even when one is refused.
    const bool groundQueued = client_.fsuipcRead(SimulatorMemory::groundAltitudeOffset,
                                                 raw.ground.size(), raw.ground.data(), result);
    const bool longitudeQueued = client_.fsuipcRead(
        SimulatorMemory::longitudeOffset, raw.longitude.size(), raw.longitude.data(), result);
    const bool latitudeQueued = client_.fsuipcRead(
        SimulatorMemory::latitudeOffset, raw.latitude.size(), raw.latitude.data(), result);
    if (!(groundQueued && longitudeQueued && latitudeQueued) || !client_.fsuipcProcess(result)) {
        link_.connectionLost();
        return false;
    }
    return true;
}

void PositionReader::show(const RawValues& raw) {
    // Both coordinates are kept before any label is written, so that a failure while showing
    // them never leaves a new latitude beside an old longitude.
    AircraftPosition& position = context_.state().aircraft;
    position.planeLat = PositionConversion::latitude(PositionConversion::signed64(raw.latitude));
    position.planeLon = PositionConversion::longitude(PositionConversion::signed64(raw.longitude));

    const PositionConversion::GroundTexts ground =
        conversion_.groundTexts(PositionConversion::signed32(raw.ground));
    Window& window = context_.window();
    window.setText(controls::lblGroundAlt, ground.altitude);
    window.setText(controls::lblGroundAltM, ground.wholeMetres);
    window.setText(controls::lblGroundAltMm, ground.remainder);

    const bool asDegreesMinutes = context_.state().options.coords;
    window.setText(controls::lblLat,
                   conversion_.coordinateText(position.planeLat, asDegreesMinutes));
    window.setText(controls::lblLon,
                   conversion_.coordinateText(position.planeLon, asDegreesMinutes));
    window.setText(controls::lblAreaPtX,
                   std::to_string(PositionConversion::areaPointX(position.planeLon)) + ",");
    window.setText(controls::lblAreaPtY,
                   std::to_string(PositionConversion::areaPointY(position.planeLat)));
}

}  // namespace tl
