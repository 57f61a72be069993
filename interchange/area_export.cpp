#include "interchange/area_export.h"

#include "common/shown_text.h"
#include "interchange/exported_area.h"
#include "interchange/geojson_writer.h"
#include "interchange/interchange_error.h"
#include "interchange/kml_writer.h"
#include "interchange/named_file.h"

namespace tl {

std::string AreaExport::text(const std::vector<AreaRecord>& areas, InterchangeFormat format,
                             const NumberText& numbers) {
    return format == InterchangeFormat::Kml ? KmlWriter::write(areas, numbers)
                                            : GeoJsonWriter::write(areas, numbers);
}

AreaExport::Outcome AreaExport::run(const std::filesystem::path& areaFile,
                                    const std::filesystem::path& target,
                                    const NumberText& numbers) {
    const InterchangeFormat format = requireInterchangeFormat(target, InterchangeUse::Export);
    const AreaDocument document = AreaDocument::parse(NamedFile::read(areaFile), numbers);
    if (document.failure) {
        throw InterchangeError(document.failure->description() + "; nothing was exported");
    }
    Outcome outcome;
    outcome.areas = document.areas.size();
    for (std::size_t i = 0; i < document.areas.size(); ++i) {
        const AreaRecord& area = document.areas[i];
        if (!ExportedArea::of(area, numbers).elevation) {
            outcome.warnings.push_back("area " + std::to_string(i + 1) + " \"" +
                                       shownText(area.name) + "\" (line " +
                                       std::to_string(area.nameLine) +
                                       ") has no elevation that is a number; written without one");
        }
    }
    NamedFile::replace(target, text(document.areas, format, numbers));
    return outcome;
}

}  // namespace tl
