#include "scasm/build_command.h"

#include "areas/area_line.h"
#include "areas/area_name_check.h"
#include "areas/file_names.h"
#include "areas/line_failure.h"
#include "checks/name_clashes.h"
#include "checks/pre_build_check.h"
#include "common/failure.h"
#include "common/text_file.h"
#include "scasm/batch_line.h"

namespace tl {

BuildCommand::BuildCommand(const HandlerContext& context, ProcessLauncher& launcher)
    : state_(context.state().build),
      folder_(context.folder()),
      numbers_(context.numbers()),
      reporter_(context.errors()),
      launcher_(launcher),
      window_(context.window()),
      writer_(state_, folder_, numbers_) {}

std::optional<BuildCommand::Outcome> BuildCommand::cmdCreateBGL_Click() {
    const auto ground = groundCheck_ ? groundCheck_(folder_.path()) : std::optional<GroundCheck>();
    const auto problems = PreBuildCheck::problems(folder_.file(files::areaFile), numbers_,
                                                  ground ? &*ground : nullptr);
    if (!problems.empty() && !window_.ask(PreBuildCheck::question(problems), "Build", "Cancel",
                                          Window::Default::Reject)) {
        return std::nullopt;
    }
    return build(true);
}

BuildCommand::Outcome BuildCommand::build(bool startBatch) {
    Outcome outcome;
    state_.buildAreaName.clear();
    state_.buildFirstName.clear();
    headerSeen_ = false;
    const auto batchFile = folder_.file(files::batchFile);
    TextFile::remove(batchFile);

    reporter_.guard("cmdCreateBGL", [&] {
        refuseSharedSources();
        WriteBehind writes;
        Pass pass{outcome, writes};
        try {
            std::size_t lineNumber = 0;
            TextFile::forEachLine(folder_.file(files::areaFile), [&](std::string_view line) {
                ++lineNumber;
                try {
                    readLine(line, pass);
                } catch (const Failure& failure) {
                    // Named by its line, and by its area once one has begun.
                    throw areaLineFailure(
                        failure, lineNumber, line,
                        headerSeen_ ? std::optional<std::string_view>(state_.buildAreaName)
                                    : std::nullopt);
                }
            });
            if (!state_.buildAreaName.empty()) {
                ProcessArea(pass);
            }
        } catch (...) {
            // The outcomes of the areas before come before the failure that ends the build.
            finishWrites(pass);
            throw;
        }
        finishWrites(pass);
        // The end hangs on whether any source was written, not on the last header having a name.
        if (state_.buildFirstName.empty()) {
            window_.showMessage("No data to process!");
            return;
        }
        TextFile::appendLines(batchFile,
                              {BatchLine::copy(AreaNameCheck::fileBase(state_.buildFirstName))});
        outcome.copied = true;
        if (startBatch) {
            launcher_.startBatch(batchFile, folder_.path());
            outcome.batchStarted = true;
        }
    });
    return outcome;
}

void BuildCommand::refuseSharedSources() const {
    const auto names = NameClashes::namesIn(folder_.file(files::areaFile));
    const auto clashes = NameClashes::find(names);
    if (clashes.empty()) {
        return;
    }
    const NameClashes::Named& earlier = names[clashes.front().earlier];
    const NameClashes::Named& later = names[clashes.front().later];
    throw failureAtLine(
        Failure(FailureCode::FileAlreadyExists,
                NameClashes::sourceFile(later.name) + " is also the source of the area at line " +
                    std::to_string(earlier.line) + " ('" + earlier.name + "')"),
        files::areaFile, later.line, later.name);
}

void BuildCommand::readLine(std::string_view line, Pass& pass) {
    switch (AreaLine::classify(line)) {
        case AreaLine::Kind::Empty:
            break;
        case AreaLine::Kind::Name:
            startArea(AreaLine::name(line), pass);
            break;
        case AreaLine::Kind::Elevation:
            state_.buildElevation = AreaLine::elevation(line, numbers_);
            break;
        case AreaLine::Kind::Vertex:
            addVertex(line);
            break;
    }
}

void BuildCommand::startArea(std::string_view name, Pass& pass) {
    if (!state_.buildAreaName.empty()) {
        ProcessArea(pass);
    }
    state_.buildWest = 180;
    state_.buildEast = -180;
    state_.buildSouth = 90;
    state_.buildNorth = -90;
    state_.buildVertexIndex = 1;
    state_.buildAreaName = name;
    headerSeen_ = true;
    // The copy is named after the first area whose sources can be written.
    if (state_.buildFirstName.empty() && AreaNameCheck::givesFiles(name)) {
        state_.buildFirstName = name;
    }
}

void BuildCommand::addVertex(std::string_view line) {
    // Vertices before the first header belong to no area: refused, as the start-up load does.
    if (!headerSeen_) {
        throw Failure(FailureCode::IndexOutOfRange, "vertex line before the first area header");
    }
    const auto [lat, lon] = AreaLine::position(line, numbers_);
    const int slot = state_.buildVertexIndex - 1;
    if (slot < 0 || slot >= BuildState::maxVertices) {
        throw Failure(
            FailureCode::IndexOutOfRange,
            "more than " + std::to_string(BuildState::maxVertices) + " vertices in one area");
    }
    state_.buildLat[static_cast<std::size_t>(slot)] = lat;
    state_.buildLon[static_cast<std::size_t>(slot)] = lon;
    // Strict comparisons of the rounded sums: equal sums leave a bound as it is.
    if (lat + 90.0 < state_.buildSouth + 90.0) {
        state_.buildSouth = lat;
    }
    if (state_.buildNorth + 90.0 < lat + 90.0) {
        state_.buildNorth = lat;
    }
    if (lon + 180.0 < state_.buildWest + 180.0) {
        state_.buildWest = lon;
    }
    if (state_.buildEast + 180.0 < lon + 180.0) {
        state_.buildEast = lon;
    }
    ++state_.buildVertexIndex;
}

// Failures are reported under "ProcessArea". The outcomes of the areas before are taken before
// anything of this one is reported, so reports keep the order of the areas.
void BuildCommand::ProcessArea(Pass& pass) {
    const bool handedOver = reporter_.guard("ProcessArea", [&] {
        try {
            FlattenWriter::AreaFiles files = writer_.areaFiles();
            if (pass.writes.outstanding() >= areasAhead) {
                finishOldestWrite(pass);
            }
            pass.writes.start([written = std::move(files)] { written.write(); });
        } catch (...) {
            finishWrites(pass);
            throw;
        }
    });
    if (!handedOver) {
        ++pass.outcome.areasFailed;
    }
}

void BuildCommand::finishOldestWrite(Pass& pass) {
    if (reporter_.guard("ProcessArea", [&] { pass.writes.waitOldest(); })) {
        ++pass.outcome.areasWritten;
    } else {
        ++pass.outcome.areasFailed;
    }
}

void BuildCommand::finishWrites(Pass& pass) {
    while (pass.writes.outstanding() > 0) {
        finishOldestWrite(pass);
    }
}

}  // namespace tl
