#pragma once

#include <string>

#include "areas/coverage_list.h"
#include "core/coverage_lookup.h"
#include "core/handler_context.h"

namespace tl {

// The compiled scenery files that Tilebound listed, loaded once at start-up, and the lookup that
// names the file covering a point in the five coverage labels.
class SceneryCoverage : public CoverageLookup {
public:
    // What the labels show where no listed file covers the point, and before any lookup.
    static constexpr const char* notAvailable = "N/A";

    explicit SceneryCoverage(const HandlerContext& context);

    // Loads Tilebound.dat; failures are reported under "readHeaderData" and keep the records read.
    void readHeaderData();

    // Shows the first listed file that covers the point and its bounds ("00.00"), or "N/A" in all
    // five labels, also when the list is empty. Failures are reported under "HypeFIle".
    void HypeFIle(double lat, double lon) override;
    const std::string& coveringFile() const override { return coveringFile_; }

    const CoverageList& coverageList() const { return list_; }

private:
    HandlerContext context_;
    CoverageList list_;
    std::string coveringFile_ = notAvailable;
};

}  // namespace tl
