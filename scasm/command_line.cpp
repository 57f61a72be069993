#include "scasm/command_line.h"

#include <algorithm>
#include <filesystem>

#include "areas/file_names.h"
#include "checks/pre_build_check.h"
#include "common/data_folder.h"
#include "common/number_text.h"
#include "common/version_text.h"
#include "core/error_reporter.h"
#include "model/program_state.h"
#include "scasm/batch_launcher.h"
#include "scasm/build_command.h"
#include "scasm/check_command.h"
#include "scasm/command_folder.h"
#include "scasm/console_window.h"
#include "scasm/decimal_mark.h"

namespace tl {

namespace {

constexpr const char* helpText =
    "Usage: terralevel [--folder DIR] [--build [FOLDER] [--no-start] [--strict]]\n"
    "                  [--check [FOLDER]] [--ground [FOLDER]] [--help] [--version]\n"
    "       terralevel --export FILE [FOLDER]\n"
    "       terralevel --import FILE [FOLDER] [--elevation M] [--name-field FIELD]\n"
    "\n"
    "Without options, opens the Terralevel window.\n"
    "\n"
    "  --build [FOLDER]  Build the areas of FOLDER's flatten.txt without opening the window\n"
    "                    (default FOLDER: the data folder): writes one SCASM source per\n"
    "                    area and flatten.bat into FOLDER, then starts flatten.bat there.\n"
    "                    Messages and failure reports go to standard error.\n"
    "                    The areas are checked first (see --check); their problems go\n"
    "                    to standard error and the build goes on.\n"
    "  --no-start        With --build: write every file but do not start flatten.bat.\n"
    "  --strict          With --build: build nothing when the check finds a problem.\n"
    "  --check [FOLDER]  Check the areas of FOLDER's flatten.txt and print one line per\n"
    "                    problem: flatten.txt:LINE: area 'NAME': PROBLEM, LINE being the\n"
    "                    area's '#' line and PROBLEM one of empty-name, bad-name,\n"
    "                    duplicate-name, too-few-vertices, clockwise, self-crossing,\n"
    "                    repeated-vertex, zero-area, elevation-out-of-range or, where\n"
    "                    terrain tiles cover the area, off-ground (see --ground), with its\n"
    "                    explanation; a file without areas gives flatten.txt: no-areas.\n"
    "                    Exit status 0: no problem, and a build succeeds; 1: problems;\n"
    "                    2: a wrong command line; 3: flatten.txt missing or unreadable,\n"
    "                    or a line that stops the build.\n"
    "  --ground [FOLDER] Print the ground under each area of FOLDER's flatten.txt from the\n"
    "                    SRTM .hgt tiles in FOLDER's dem folder (or flatten.ini's dem=PATH):\n"
    "                    a header line, then one tab-separated line per area: name,\n"
    "                    elevation, ground minimum, median, maximum, largest edge step,\n"
    "                    suggested elevation, in metres. Exit status 0: every area\n"
    "                    covered; 1: an area lies (partly) outside the tiles or over voids\n"
    "                    only; 2: a wrong command line; 3: no tiles, or flatten.txt\n"
    "                    missing or unreadable.\n"
    "  --export FILE [FOLDER]\n"
    "                    Write the areas of FOLDER's flatten.txt to FILE as GeoJSON (.geojson,\n"
    "                    .json) or KML (.kml).\n"
    "  --import FILE [FOLDER]\n"
    "                    Append the areas of a GeoJSON, KML or KMZ FILE to FOLDER's flatten.txt,\n"
    "                    each after the checks of New Area; every refused feature is named on\n"
    "                    standard error. A name already in use gets a suffix (-2, -3, ...).\n"
    "  --elevation M     With --import: the elevation in metres of areas that bring none;\n"
    "                    --elevation ground: each such area's suggested elevation (see\n"
    "                    --ground).\n"
    "  --name-field FIELD\n"
    "                    With --import: the field that names features without a name, name,\n"
    "                    Name, NAME or title (else FILE's name and the feature's number).\n"
    "  --folder DIR      Keep the files (flatten.txt, flatten.ini, Tilebound.dat, ...) in DIR,\n"
    "                    made with the default flatten.ini when it is missing.\n"
    "  --help, -h        Show this help.\n"
    "  --version         Show the release.\n"
    "\n"
    "Exit status of --build: 0 when every area was written and flatten.bat was started (or not,\n"
    "with --no-start); 1 when the build failed or found no area, or, with --strict, found a\n"
    "problem, or the data folder could not be made; 2 for a wrong command line.\n"
    "--export: 0 when FILE was written; 1 when flatten.txt is missing or a line stops its load.\n"
    "--import: 0 when every feature was imported; 1 when any was refused or FILE cannot be read.\n"
    "\n"
    "Environment (other than Windows): TERRALEVEL_BATCH_LAUNCHER, a command that runs the batch\n"
    "file given as its argument, for example \"wine cmd /c\"; when it is unset, flatten.bat is\n"
    "run by wine if wine is installed.\n";

int build(const std::vector<std::string>& args, const ProgramFolder& programFolder,
          std::ostream& err, ProcessLauncher& launcher, const GroundCheckMaker& groundCheck) {
    const auto arguments =
        CommandFolder::parse(args, "--build", {"--no-start", "--strict"}, programFolder, err);
    if (!arguments) {
        return 2;
    }
    const bool start = !arguments->has("--no-start");
    const ProgramFolder target(arguments->folder);
    const NumberText numbers(regionalDecimalMark());
    const auto ground = groundCheck ? groundCheck(target.path()) : std::optional<GroundCheck>();
    const auto problems =
        PreBuildCheck::problems(target.file(files::areaFile), numbers, ground ? &*ground : nullptr);
    for (const AreaProblem& problem : problems) {
        err << problem.text() << "\n";
    }
    if (!problems.empty() && arguments->has("--strict")) {
        return 1;
    }
    ConsoleWindow window(err);
    ErrorReporter reporter(window);
    ProgramState state;
    BuildCommand command({window, reporter, target, numbers, state}, launcher);
    const BuildCommand::Outcome outcome = command.build(start);
    const bool done =
        outcome.copied && outcome.areasFailed == 0 && (outcome.batchStarted || !start);
    return done ? 0 : 1;
}

}  // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, const ProgramFolder& folder,
                                  std::ostream& out, std::ostream& err) {
    BatchLauncher launcher;
    return runCommandLine(args, folder, out, err, launcher);
}

std::optional<int> runCommandLine(const std::vector<std::string>& args, const ProgramFolder& folder,
                                  std::ostream& out, std::ostream& err, ProcessLauncher& launcher,
                                  const GroundCheckMaker& ground) {
    // Single-dash arguments belong to the window system (-platform, -style, ...).
    if (args.empty() || (args.front() != "-h" && args.front().rfind("--", 0) != 0)) {
        return std::nullopt;
    }
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        out << helpText << "\n" << DataFolder::helpText;
        return 0;
    }
    if (args.front() == "--version") {
        out << versionLine("terralevel");
        return 0;
    }
    if (std::find(args.begin(), args.end(), "--build") != args.end()) {
        return build(args, folder, err, launcher, ground);
    }
    if (std::find(args.begin(), args.end(), "--check") != args.end()) {
        return runCheck(args, folder, out, err, ground);
    }
    if (args.front() == "--no-start" || args.front() == "--strict") {
        return CommandFolder::usageError(err, args.front() + " goes with --build");
    }
    return CommandFolder::usageError(err, "unknown option '" + args.front() + "'");
}

}  // namespace tl
