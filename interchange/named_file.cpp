#include "interchange/named_file.h"

#include "common/failure.h"
#include "common/text_file.h"

namespace tl {

namespace {

Failure naming(const Failure& failure, const std::filesystem::path& file) {
    return Failure(failure.number(), file.string() + ": " + failure.description());
}

}  // namespace

std::string NamedFile::read(const std::filesystem::path& file) {
    try {
        return TextFile::readAll(file);
    } catch (const Failure& failure) {
        throw naming(failure, file);
    }
}

void NamedFile::replace(const std::filesystem::path& file, std::string_view text) {
    try {
        TextFile::replaceText(file, text);
    } catch (const Failure& failure) {
        throw naming(failure, file);
    }
}

}  // namespace tl
