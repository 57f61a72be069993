#include "interchange/kmz_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/shown_text.h"
#include "interchange/interchange_error.h"

namespace tl {

namespace {

// The archive's bytes, read by the zip reader as if they were a file.
struct Bytes {
    std::string_view data;
    std::uint64_t at = 0;
};

voidpf ZCALLBACK openBytes(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK readBytes(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& bytes = *static_cast<Bytes*>(stream);
    const std::uint64_t left =
        bytes.data.size() - std::min<std::uint64_t>(bytes.at, bytes.data.size());
    const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
    std::memcpy(buffer, bytes.data.data() + bytes.at, count);
    bytes.at += count;
    return count;
}

uLong ZCALLBACK writeBytes(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK tellBytes(voidpf, voidpf stream) {
    return static_cast<Bytes*>(stream)->at;
}

long ZCALLBACK seekBytes(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& bytes = *static_cast<Bytes*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = bytes.at;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = bytes.data.size();
    }
    if (offset > bytes.data.size() || base + offset > bytes.data.size()) {
        return -1;
    }
    bytes.at = base + offset;
    return 0;
}

int ZCALLBACK closeBytes(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK errorBytes(voidpf, voidpf) {
    return 0;
}

// An open archive, closed when it goes.
class Archive {
public:
    explicit Archive(std::string_view data) : bytes_{data} {
        zlib_filefunc64_def functions{openBytes, readBytes,  writeBytes, tellBytes,
                                      seekBytes, closeBytes, errorBytes, &bytes_};
        file_ = unzOpen2_64("", &functions);
        if (file_ == nullptr) {
            throw InterchangeError("the file is no zip archive, as a KMZ file is");
        }
    }
    ~Archive() { unzClose(file_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    unzFile get() const { return file_; }

private:
    Bytes bytes_;
    unzFile file_ = nullptr;
};

struct Entry {
    std::string name;
    unz_file_info64 info{};
    unz64_file_pos position{};
};

Entry current(unzFile file) {
    Entry entry;
    char name[1024] = {};
    if (unzGetCurrentFileInfo64(file, &entry.info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        throw InterchangeError("the zip archive's list of entries is damaged");
    }
    entry.name = name;
    unzGetFilePos64(file, &entry.position);
    return entry;
}

bool isKml(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".kml";
}

// Moves to doc.kml, else to the first .kml entry; its description.
Entry findKml(unzFile file) {
    std::optional<Entry> first;
    int status = unzGoToFirstFile(file);
    for (; status == UNZ_OK; status = unzGoToNextFile(file)) {
        Entry entry = current(file);
        if (entry.name == "doc.kml") {
            return entry;
        }
        if (!first && isKml(entry.name)) {
            first = std::move(entry);
        }
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        throw InterchangeError("the zip archive's list of entries is damaged");
    }
    if (!first || unzGoToFilePos64(file, &first->position) != UNZ_OK) {
        throw InterchangeError("the KMZ archive holds no .kml file");
    }
    return *first;
}

}  // namespace

std::string KmzArchive::kml(std::string_view data) {
    const Archive archive(data);
    const unzFile file = archive.get();
    const Entry entry = findKml(file);
    const std::string named = "the archive's " + shownText(entry.name);
    if ((entry.info.flag & 1) != 0) {
        throw InterchangeError(named + " is encrypted");
    }
    const std::string tooLarge =
        named + " is larger than " + std::to_string(maxKmlSize / (1024 * 1024)) + " MB unpacked";
    if (entry.info.uncompressed_size > maxKmlSize) {
        throw InterchangeError(tooLarge);
    }
    if (unzOpenCurrentFile(file) != UNZ_OK) {
        throw InterchangeError(named + " cannot be unpacked");
    }
    std::string text;
    char block[64 * 1024];
    int got = 0;
    // The size in the archive may lie: the limit holds for what comes out.
    while ((got = unzReadCurrentFile(file, block, sizeof block)) > 0) {
        if (text.size() + static_cast<std::size_t>(got) > maxKmlSize) {
            unzCloseCurrentFile(file);
            throw InterchangeError(tooLarge);
        }
        text.append(block, static_cast<std::size_t>(got));
    }
    if (unzCloseCurrentFile(file) != UNZ_OK || got < 0) {
        throw InterchangeError(named + " is damaged and cannot be unpacked");
    }
    return text;
}

}  // namespace tl
