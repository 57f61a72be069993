#include "checks/name_clashes.h"

#include "areas/area_line.h"
#include "areas/area_name_check.h"
#include "common/text_file.h"

namespace tl {

std::vector<NameClashes::Clash> NameClashes::find(const std::vector<Named>& names) {
    std::vector<std::string> bases;
    bases.reserve(names.size());
    for (const Named& named : names) {
        bases.push_back(AreaNameCheck::fileBase(named.name));
    }
    // The first index of each file base met so far; a handful of areas, so a plain search.
    std::vector<std::size_t> firsts;
    std::vector<Clash> clashes;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (!AreaNameCheck::usable(bases[i])) {
            continue;
        }
        bool repeated = false;
        for (const std::size_t first : firsts) {
            if (AreaNameCheck::sameFileName(bases[first], bases[i])) {
                clashes.push_back({first, i});
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            firsts.push_back(i);
        }
    }
    return clashes;
}

std::string NameClashes::sourceFile(std::string_view name) {
    return AreaNameCheck::fileBase(name) + ".sca";
}

}  // namespace tl

namespace tl {

std::vector<NameClashes::Named> NameClashes::namesIn(const std::filesystem::path& areaFile) {
    std::vector<Named> names;
    std::size_t lineNumber = 0;
    TextFile::forEachLine(areaFile, [&](std::string_view line) {
        ++lineNumber;
        if (AreaLine::classify(line) == AreaLine::Kind::Name) {
            names.push_back({std::string(AreaLine::name(line)), lineNumber});
        }
    });
    return names;
}

const NameClashes::Named* NameClashes::earlierOf(std::string_view name,
                                                 const std::vector<Named>& names) {
    std::vector<Named> all = names;
    all.push_back({std::string(name), 0});
    for (const Clash& clash : find(all)) {
        if (clash.later == names.size()) {
            return &names[clash.earlier];
        }
    }
    return nullptr;
}

}  // namespace tl
