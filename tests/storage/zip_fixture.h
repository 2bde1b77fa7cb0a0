#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct zip;

namespace ombrivo::test {

// Builds a ZIP file member by member with libzip, hostile members included.
class ZipBuilder {
  public:
    explicit ZipBuilder(const std::filesystem::path& path);
    ~ZipBuilder();
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;

    // Adds a deflated file member; `mode` sets Unix external attributes when not 0.
    ZipBuilder& file(const std::string& name, const std::string& content, mode_t mode = 0);
    ZipBuilder& folder(const std::string& name);
    ZipBuilder& link(const std::string& name, const std::string& target);
    ZipBuilder& encrypted(const std::string& name, const std::string& content);
    // Writes the ZIP; further calls are not allowed.
    void close();

  private:
    struct zip* zip_;
};

// Writes a ZIP with no members (libzip writes none).
void write_empty_zip(const std::filesystem::path& path);

// Sets the declared uncompressed size of the member `name` in both of its headers, so that its
// data runs past (or falls short of) what the ZIP declares.
void patch_declared_size(const std::filesystem::path& path, const std::string& name,
                         std::uint32_t size);

// Replaces every occurrence of `from` in the ZIP's bytes by `to`, of the same length (a name
// byte that libzip cannot write, such as a NUL).
void patch_bytes(const std::filesystem::path& path, const std::string& from, const std::string& to);

struct ZipEntry {
    std::string name;
    std::string content;
    bool deflated;
};

// Gives every member of the ZIP in its order.
std::vector<ZipEntry> read_zip(const std::filesystem::path& path);

}  // namespace ombrivo::test
