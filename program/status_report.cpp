#include "program/status_report.h"

namespace tl {

namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string StatusReport::areasText(const AreaTable& areas) {
    if (areas.areaCount < 1) {
        return "No areas";
    }
    return "Areas: " + std::to_string(areas.areaCount) +
           ", current area: " + counted(areas.vertexCount, "vertex", "vertices");
}

std::string StatusReport::buildNotice(const BuildCommand::Outcome& outcome) {
    std::string text =
        "Create bgl (s): " + counted(outcome.areasWritten, "source", "sources") + " written";
    if (outcome.areasFailed > 0) {
        text += ", " + std::to_string(outcome.areasFailed) + " failed";
    }
    text += outcome.batchStarted ? "; flatten.bat started" : "; flatten.bat not started";
    return text;
}

void StatusReport::show() {
    std::string areas = areasText(state_.areas);
    if (!shown_ || areas != areas_) {
        window_.setStatus(Window::StatusLine::Areas, areas);
        areas_ = std::move(areas);
    }
    if (!shown_ || state_.notice != notice_) {
        window_.setStatus(Window::StatusLine::Notice, state_.notice);
        notice_ = state_.notice;
    }
    shown_ = true;
}

}  // namespace tl
