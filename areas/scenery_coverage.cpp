#include "areas/scenery_coverage.h"

#include "areas/file_names.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

SceneryCoverage::SceneryCoverage(const HandlerContext& context) : context_(context) {}

void SceneryCoverage::readHeaderData() {
    context_.errors().guard("readHeaderData", [this] {
        const auto result = list_.load(
            TextFile::readText(context_.folder().file(files::coverageFile)), context_.numbers());
        if (result.failure) {
            throw *result.failure;
        }
    });
}

void SceneryCoverage::HypeFIle(double lat, double lon) {
    context_.errors().guard("HypeFIle", [&] {
        Window& window = context_.window();
        const std::size_t found = list_.find(lat, lon);
        if (found == CoverageList::npos) {
            for (const std::string_view label :
                 {controls::lblHypFile, controls::lblHypN, controls::lblHypS, controls::lblHypE,
                  controls::lblHypW}) {
                window.setText(label, notAvailable);
            }
            coveringFile_ = notAvailable;
            return;
        }
        const NumberText& numbers = context_.numbers();
        const CoverageList::Bounds b = list_.bounds(found);
        coveringFile_ = list_.fileName(found);
        window.setText(controls::lblHypFile, coveringFile_);
        window.setText(controls::lblHypN, numbers.pattern(b.north, "00.00"));
        window.setText(controls::lblHypS, numbers.pattern(b.south, "00.00"));
        window.setText(controls::lblHypE, numbers.pattern(b.east, "00.00"));
        window.setText(controls::lblHypW, numbers.pattern(b.west, "00.00"));
    });
}

}  // namespace tl
