/*
 * Builds ZIP files through libzip, alters their bytes afterwards and reads them back as plain
 * entries. The adding calls return the builder itself so that they can be chained, and the members
 * only reach the disk in close(). The two patching functions load a finished file as raw bytes,
 * change it and write it back, so they have to run after close(). libzip is left out there because
 * it would write consistent headers again.
 */
#include "zip_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <stdexcept>

#include "support/temp_workspace.h"

namespace ombrivo::test {

namespace fs = std::filesystem;

namespace {

zip_int64_t add(zip_t* zip, const std::string& name, const std::string& content) {
    // libzip reads the buffer at zip_close, so the source owns a copy (none for no bytes).
    void* copy = content.empty() ? nullptr : std::malloc(content.size());
    if (copy != nullptr) {
        std::memcpy(copy, content.data(), content.size());
    }
    // The last argument makes libzip free the copy together with the source; with empty content
    // there is nothing to free.
    zip_source_t* source = zip_source_buffer(zip, copy, content.size(), copy != nullptr);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        ADD_FAILURE() << "cannot add " << name << ": " << zip_strerror(zip);
        // libzip takes over the source only when the member was added, so after a failure it still
        // has to be freed here.
        zip_source_free(source);
    }
    return index;
}

}  // namespace

ZipBuilder::ZipBuilder(const fs::path& path) {
    int code = 0;
    // Members of a ZIP already at this path are ignored, and the new content replaces it at
    // close().
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip_ == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
}

ZipBuilder::~ZipBuilder() {
    if (zip_ != nullptr) {
        // Reached when close() was not called, since close() clears zip_; the collected members
        // are dropped without being written.
        zip_discard(zip_);
    }
}

ZipBuilder& ZipBuilder::file(const std::string& name, const std::string& content, mode_t mode) {
    const zip_int64_t index = add(zip_, name, content);
    if (index >= 0 && mode != 0) {
        // Unix file type and permissions belong in the upper 16 bits: the mode 0120777 of a link
        // is 0xA1FF and is stored as 0xA1FF0000.
        zip_file_set_external_attributes(zip_, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(mode) << 16);
    }
    return *this;
}

ZipBuilder& ZipBuilder::folder(const std::string& name) {
    zip_dir_add(zip_, name.c_str(), ZIP_FL_ENC_UTF_8);
    return *this;
}

ZipBuilder& ZipBuilder::link(const std::string& name, const std::string& target) {
    // A symbolic link is stored as a member whose content is the target path; only the file type
    // in the mode tells it from a file.
    return file(name, target, S_IFLNK | 0777);
}

ZipBuilder& ZipBuilder::encrypted(const std::string& name, const std::string& content) {
    const zip_int64_t index = add(zip_, name, content);
    zip_file_set_encryption(zip_, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret");
    return *this;
}

void ZipBuilder::close() {
    if (zip_close(zip_) != 0) {
        ADD_FAILURE() << "cannot write the ZIP: " << zip_strerror(zip_);
        // A failed zip_close leaves the archive open, so it is released here, after its message
        // has been read.
        zip_discard(zip_);
    }
    zip_ = nullptr;
}

void write_empty_zip(const fs::path& path) {
    std::string end_record = "PK\x05\x06";
    // The signature and 18 zero bytes make the 22-byte end record, with zero members and no
    // comment.
    end_record.append(18, '\0');
    write_file(path, end_record);
}

void patch_declared_size(const fs::path& path, const std::string& name, std::uint32_t size) {
    std::string bytes = read_file(path);
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            // ZIP numbers are little-endian: 0x01020304 is written as 04 03 02 01.
            bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
    };
    // Local header: size at 22, name at 30; central header: size at 24, name at 46.
    for (const auto& [signature, size_at, name_at] :
         {std::tuple{std::string("PK\x03\x04"), 22, 30}, {std::string("PK\x01\x02"), 24, 46}}) {
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 4)) {
            if (bytes.compare(at + name_at, name.size(), name) == 0) {
                put(at + size_at);
            }
        }
    }
    write_file(path, bytes);
}

// The lengths must match because the ZIP stores offsets and name lengths that are not adjusted
// here.
void patch_bytes(const fs::path& path, const std::string& from, const std::string& to) {
    std::string bytes = read_file(path);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at)) {
        bytes.replace(at, from.size(), to);
    }
    write_file(path, bytes);
}

std::vector<ZipEntry> read_zip(const fs::path& path) {
    std::vector<ZipEntry> entries;
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        if (stat.size > 0) {
            zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, content.data(), stat.size);
            zip_fclose(file);
        }
        entries.push_back({stat.name, content, stat.comp_method == ZIP_CM_DEFLATE});
    }
    // Closes the archive without writing, as it was only read.
    zip_discard(zip);
    return entries;
}

}  // namespace ombrivo::test
