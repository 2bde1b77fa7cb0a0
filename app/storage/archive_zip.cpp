// Export and import of archive folders as ZIP files.
//
// Export gathers the members first (links, special files and the temporary files of saves are
// left out, and so is the destination ZIP when it lies inside the exported folder), then libzip
// packs them in memory and the ZIP replaces the destination through a temporary file of our own
// (storage/replace_file.h), so a failed export leaves an older ZIP there intact and a killed
// one a temporary file that the next export to that destination clears.
//
// Import treats the ZIP as hostile. Every member is checked before anything is written: its
// name (backslash counts as "/"; no NUL, absolute name, drive prefix or ".." step; no more than
// 256 levels and within the platform's path limits, tested before any path is built), its kind
// (no links or device files; stored mode bits are never applied), encryption, the number of
// files and of folders and the declared total size, duplicates, and every place it would reach
// (no existing file is replaced, nothing lands inside another archive's folder or passes
// through a link). macOS's "__MACOSX/" and "._" members are passed over. Each folder on the way
// is looked at once and remembered, so the checks grow with the total length of the names.
// Members are then extracted into a staging folder of the workspace, each file created
// exclusively and read no further than its declared size, flushed to disk and moved into place
// by rename as the last step: after a crash at any moment the workspace holds the whole archive
// or nothing that the scan lists. When the archive's place is taken, only the archive's folder
// is extracted, under the numbered name.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "storage/errors.h"
#include "storage/file_manager.h"
#include "storage/paths.h"
#include "storage/replace_file.h"
#include "storage/staging.h"

namespace ombrivo {

namespace fs = std::filesystem;

namespace {

constexpr zip_uint64_t MAX_TOTAL_SIZE = zip_uint64_t{256} << 20;       // bytes
constexpr std::uint64_t MAX_DIRECTORY_SIZE = std::uint64_t{64} << 20;  // bytes

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

std::string zip_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

[[noreturn]] void throw_errno(const std::string& what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// ---- export ----

struct ExportMember {
    std::string name;
    fs::path source;  // empty for a folder entry
};

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<FileId> file_id(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileId{info.st_dev, info.st_ino};
}

// Folder by folder from the top: the sub-folders' entries in ascending name order, then the
// folder's own files in listing order, then the same for each sub-folder in listing order.
void gather_members(const fs::path& folder, const std::string& prefix,
                    const std::optional<FileId>& skip, std::vector<ExportMember>& members) {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        const std::string name = entry.path().filename().string();
        if (fs::is_directory(status)) {
            folders.push_back(name);
        } else if (fs::is_regular_file(status) && !paths::is_archive_temporary(name)) {
            files.push_back(name);
        }
    }
    std::vector<std::string> sorted = folders;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) {
        members.push_back({prefix + name + "/", {}});
    }
    for (const std::string& name : files) {
        const fs::path source = folder / name;
        if (skip) {
            const auto id = file_id(source);
            if (id && id->device == skip->device && id->inode == skip->inode) {
                continue;
            }
        }
        members.push_back({prefix + name, source});
    }
    for (const std::string& name : folders) {
        gather_members(folder / name, prefix + name + "/", skip, members);
    }
}

// A file member's bytes, read at zip_close as libzip's own file source does, but keeping the
// file's name and the cause when it cannot be read, which libzip's message leaves out.
struct FileSource {
    std::string path;
    std::string* failure;  // the first failure of the whole export
    int fd = -1;
    zip_error_t error;
};

zip_int64_t fail(FileSource& source, const char* action, int zip_code) {
    const int cause = errno;
    if (source.failure->empty()) {
        *source.failure = std::string(action) + " " + source.path + ": " + std::strerror(cause);
    }
    zip_error_set(&source.error, zip_code, cause);
    return -1;
}

zip_int64_t read_file_source(void* state, void* data, zip_uint64_t length,
                             zip_source_cmd_t command) {
    FileSource& source = *static_cast<FileSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN: {
            source.fd = ::open(source.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (source.fd < 0) {
                return fail(source, "cannot open", ZIP_ER_OPEN);
            }
            struct stat info {};
            if (::fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
                errno = EINVAL;
                return fail(source, "cannot open", ZIP_ER_OPEN);
            }
            return 0;
        }
        case ZIP_SOURCE_READ:
            while (true) {
                const ssize_t got = ::read(source.fd, data, length);
                if (got >= 0) {
                    return got;
                }
                if (errno != EINTR) {
                    return fail(source, "cannot read", ZIP_ER_READ);
                }
            }
        case ZIP_SOURCE_CLOSE:
            ::close(source.fd);
            source.fd = -1;
            return 0;
        case ZIP_SOURCE_STAT: {
            struct stat info {};
            if (::lstat(source.path.c_str(), &info) != 0) {
                return fail(source, "cannot read", ZIP_ER_READ);
            }
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(info.st_size);
            stat->mtime = info.st_mtime;
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source.error, data, length);
        case ZIP_SOURCE_FREE:
            if (source.fd >= 0) {
                ::close(source.fd);
            }
            zip_error_fini(&source.error);
            delete &source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

zip_source_t* file_source(zip_t* zip, const fs::path& path, std::string& failure) {
    auto* state = new FileSource{path.string(), &failure, -1, {}};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(zip, read_file_source, state);
    if (source == nullptr) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

bool ends_with_zip_suffix(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return tail == ".zip";
}

// ---- import ----

constexpr std::size_t MAX_FILES = 10000;
constexpr std::size_t MAX_FOLDERS = 100000;
constexpr std::size_t MAX_DEPTH = 256;         // components of one member name
constexpr std::size_t SHOWN_NAME_BYTES = 120;  // of a refused member's name

struct ImportMember {
    zip_uint64_t index;
    std::string name;                // as the ZIP holds it
    std::vector<std::string> parts;  // normalised components
    std::string path;                // the parts joined by "/"
    bool is_folder;
    zip_uint64_t size;
};

// A hostile name can run to 64 KiB; the message shows its start, cut between characters.
std::string shown(std::string_view name) {
    if (name.size() <= SHOWN_NAME_BYTES) {
        return std::string(name);
    }
    std::size_t cut = SHOWN_NAME_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(name.substr(0, cut)) + "\u2026";
}

[[noreturn]] void refuse(const std::string& why, std::string_view member) {
    throw ValueError("Refused ZIP member " + why + ": " + shown(member));
}

std::uint64_t little_endian(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

bool read_at(int fd, std::uint64_t offset, std::size_t size, std::string& bytes) {
    bytes.assign(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Gives the member names as the central directory stores them, NUL bytes included, which
// libzip cuts off. Gives nothing for a layout this plain reading does not follow (data before
// the ZIP, for one); libzip has already read and checked the same directory.
std::optional<std::vector<std::string>> raw_member_names(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 22) {
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t tail_size = std::min<std::uint64_t>(size, 22 + 65535);
    std::string tail;
    if (!read_at(fd, size - tail_size, tail_size, tail)) {
        return std::nullopt;
    }
    const std::size_t end = tail.rfind("PK\x05\x06");
    if (end == std::string::npos || end + 22 > tail.size()) {
        return std::nullopt;
    }
    std::uint64_t count = little_endian(tail, end + 10, 2);
    std::uint64_t directory_size = little_endian(tail, end + 12, 4);
    std::uint64_t directory_offset = little_endian(tail, end + 16, 4);
    if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF) {
        std::string locator;
        std::string record;
        const std::uint64_t end_offset = size - tail_size + end;
        if (end_offset < 20 || !read_at(fd, end_offset - 20, 20, locator) ||
            locator.compare(0, 4, "PK\x06\x07") != 0 ||
            !read_at(fd, little_endian(locator, 8, 8), 56, record) ||
            record.compare(0, 4, "PK\x06\x06") != 0) {
            return std::nullopt;
        }
        count = little_endian(record, 32, 8);
        directory_size = little_endian(record, 40, 8);
        directory_offset = little_endian(record, 48, 8);
    }
    std::string directory;
    if (directory_size > MAX_DIRECTORY_SIZE || directory_offset > size ||
        directory_size > size - directory_offset ||
        !read_at(fd, directory_offset, directory_size, directory)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || directory.compare(at, 4, "PK\x01\x02") != 0) {
            return std::nullopt;
        }
        const std::size_t name_size = little_endian(directory, at + 28, 2);
        const std::size_t extra_size = little_endian(directory, at + 30, 2);
        const std::size_t comment_size = little_endian(directory, at + 32, 2);
        if (at + 46 + name_size > directory.size()) {
            return std::nullopt;
        }
        names.push_back(directory.substr(at + 46, name_size));
        at += 46 + name_size + extra_size + comment_size;
    }
    return names;
}

std::string joined(const std::vector<std::string>& parts, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (!out.empty()) {
            out += '/';
        }
        out += parts[i];
    }
    return out;
}

// The name's components with backslash as "/", empty ones and "." dropped.
std::vector<std::string_view> components(std::string_view name, std::string& slashed) {
    slashed.assign(name);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::vector<std::string_view> parts;
    std::string_view rest(slashed);
    while (!rest.empty()) {
        const std::size_t cut = rest.find('/');
        const std::string_view part = rest.substr(0, cut);
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return parts;
}

std::string last_component(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// What macOS adds to the ZIPs it makes: the "__MACOSX/" tree and AppleDouble "._" files, which
// hold only Finder data. They are never extracted, so they can never clash either.
bool is_mac_leftover(std::string_view name) {
    std::string slashed;
    const std::vector<std::string_view> parts = components(name, slashed);
    return !parts.empty() && (parts.front() == "__MACOSX" || parts.back().starts_with("._"));
}

// `room` is what the platform's path limit leaves for a name below the workspace.
ImportMember read_member(zip_t* zip, zip_uint64_t index, std::size_t room) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, ZIP_FL_ENC_STRICT, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0) {
        throw ZipError(zip_strerror(zip));
    }
    ImportMember member{index, stat.name, {}, {}, false, 0};
    const std::string& name = member.name;
    if ((stat.valid & ZIP_STAT_SIZE) == 0) {
        refuse("without a declared size", name);
    }
    member.size = stat.size;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        refuse("that is encrypted", name);
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        const auto type = (attributes >> 16) & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR) {
            refuse("that is a link or a special file", name);
        }
    }
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    member.is_folder = !path.empty() && path.back() == '/';
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (path.empty() || path.front() == '/' || drive) {
        refuse("with an unsafe name", name);
    }
    // The limits are tested part by part as the name is split, so that a name of thousands of
    // levels costs no more than its first few hundred.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            refuse("with an unsafe name", name);
        }
        if (!part.empty() && part != ".") {
            if (part.size() > NAME_MAX) {
                refuse("with a name part longer than the file system allows", name);
            }
            if (member.parts.size() == MAX_DEPTH) {
                refuse("deeper than 256 levels", name);
            }
            if (member.path.size() + 1 + part.size() >= room) {
                refuse("with a path longer than the file system allows", name);
            }
            if (!member.path.empty()) {
                member.path += '/';
            }
            member.path += part;
            member.parts.emplace_back(part);
        }
        start = end + 1;
    }
    if (member.parts.empty() && !member.is_folder) {
        refuse("with an unsafe name", name);
    }
    if (member.parts.front().starts_with(paths::STAGING_PREFIX)) {
        refuse("with a name the program keeps for itself", name);
    }
    return member;
}

// Every member but macOS's leftovers, checked for what can be told from the ZIP alone.
std::vector<ImportMember> read_members(zip_t* zip, zip_int64_t count,
                                       const std::optional<std::vector<std::string>>& raw_names,
                                       std::size_t room) {
    std::vector<ImportMember> members;
    members.reserve(static_cast<std::size_t>(count));
    std::unordered_map<std::string_view, bool> kinds;  // normalised path -> is a folder
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* plain_name = zip_get_name(zip, index, ZIP_FL_ENC_STRICT);
        if (plain_name != nullptr && is_mac_leftover(plain_name)) {
            continue;
        }
        if (raw_names && raw_names->size() == static_cast<std::size_t>(count)) {
            const std::string& raw = (*raw_names)[index];
            if (raw.find('\0') != std::string::npos) {
                std::string with_escapes;
                for (char c : raw) {
                    with_escapes += c == '\0' ? std::string("\\0") : std::string(1, c);
                }
                refuse("with an unsafe name", with_escapes);
            }
        }
        members.push_back(read_member(zip, index, room));
        const ImportMember& member = members.back();
        if (member.size > MAX_TOTAL_SIZE - total) {
            refuse("beyond the 256 MiB limit of extracted data", member.name);
        }
        total += member.size;
        if (!member.parts.empty()) {
            auto [it, fresh] = kinds.try_emplace(member.path, member.is_folder);
            if (!fresh && !(it->second && member.is_folder)) {
                refuse("that the ZIP holds twice", member.name);
            }
        }
    }
    // A file may not stand where another member needs a folder. Each folder above a member is
    // looked up once: the walk up from a member stops at the first folder already seen.
    std::unordered_set<std::string_view> seen;
    for (const ImportMember& member : members) {
        const std::string_view path = member.path;
        for (std::size_t cut = path.rfind('/'); cut != std::string_view::npos && cut > 0;
             cut = path.rfind('/', cut - 1)) {
            const std::string_view folder = path.substr(0, cut);
            if (!seen.insert(folder).second) {
                break;
            }
            const auto it = kinds.find(folder);
            if (it != kinds.end() && !it->second) {
                refuse("below a member that is a file", member.name);
            }
        }
    }
    return members;
}

// Checks the places that the import writes to, as paths relative to the workspace, against
// what already lies there. Every step from the workspace down is looked at once and
// remembered: a later member below it starts where the earlier ones stopped.
class PlaceCheck {
  public:
    explicit PlaceCheck(int workspace_fd) : workspace_fd_(workspace_fd) {}

    void check(const std::string& target, bool is_folder, const std::string& member) {
        // Up from the target to the first step already known (the workspace is a folder).
        std::vector<std::size_t> unknown;  // ends of the unknown steps, deepest first
        bool above_exists = true;
        std::size_t end = target.size();
        while (true) {
            const auto found = exists_.find(std::string_view(target).substr(0, end));
            if (found != exists_.end()) {
                above_exists = found->second;
                break;
            }
            unknown.push_back(end);
            const std::size_t cut = target.rfind('/', end - 1);
            if (cut == std::string::npos) {
                break;
            }
            end = cut;
        }
        if (unknown.empty()) {  // the target itself was met before, as a folder of the ZIP
            if (above_exists && !is_folder) {
                refuse("that clashes with an existing file", member);
            }
            return;
        }
        for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) {
            const std::string_view step = std::string_view(target).substr(0, *it);
            if (above_exists) {
                above_exists = check_step(step, *it == target.size(), is_folder, member);
                if (!above_exists) {
                    new_steps_.emplace_back(step);
                }
            }
            steps_.emplace_back(step);
            exists_.emplace(steps_.back(), above_exists);
        }
    }

    // Gives the steps that check() found free below a folder that is there: what the import
    // moves into place.
    const std::vector<std::string>& new_steps() const { return new_steps_; }

    // Tells whether `target` (a step that check() met) lies in the workspace already.
    bool exists(std::string_view target) const {
        const auto found = exists_.find(target);
        return found != exists_.end() && found->second;
    }

  private:
    // Gives whether the step is a folder there already; refuses every other entry.
    bool check_step(std::string_view step, bool last, bool is_folder, const std::string& member) {
        const std::string path(step);
        struct stat info {};
        if (::fstatat(workspace_fd_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                return false;
            }
            throw_errno("cannot look at", path);
        }
        if (S_ISLNK(info.st_mode)) {
            refuse("that would be written through a link", member);
        }
        if (!S_ISDIR(info.st_mode) || (last && !is_folder)) {
            refuse("that clashes with an existing file", member);
        }
        const std::string profile = path + "/" + paths::PROFILE_FILE;
        if (::fstatat(workspace_fd_, profile.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            refuse("that would land inside another archive", member);
        }
        return true;
    }

    int workspace_fd_;
    std::deque<std::string> steps_;  // the keys' text; a deque never moves what it holds
    std::unordered_map<std::string_view, bool> exists_;
    std::vector<std::string> new_steps_;
};

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int value) : fd(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// The import's own folder in the workspace, where the members are extracted before anything
// reaches its place: the scan never lists it, and this object removes it on every way out. It
// is locked from its creation to its removal (storage/staging.h), so that no clean-up of another
// FileManager takes it while the import runs.
class Staging {
  public:
    Staging(const fs::path& workspace, int workspace_fd) : workspace_fd_(workspace_fd) {
        for (int attempt = 0;; ++attempt) {
            name_ = std::string(paths::STAGING_PREFIX) + paths::random_letters(8);
            if (::mkdirat(workspace_fd_, name_.c_str(), 0700) != 0) {
                if (errno != EEXIST || attempt == 100) {
                    throw_errno("cannot create folder", workspace / name_);
                }
                continue;
            }
            fd_.fd = ::openat(workspace_fd_, name_.c_str(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd_.fd < 0 && errno == ENOENT) {
                continue;  // taken by a clean-up before it could be locked
            }
            if (fd_.fd < 0 || ::flock(fd_.fd, LOCK_EX) != 0) {
                const int error = errno;
                ::unlinkat(workspace_fd_, name_.c_str(), AT_REMOVEDIR);
                errno = error;
                throw_errno("cannot open folder", workspace / name_);
            }
            if (files::still_named(workspace_fd_, name_.c_str(), fd_.fd)) {
                break;
            }
            ::close(fd_.fd);  // removed by a clean-up between its creation and the lock
            fd_.fd = -1;
        }
        path_ = workspace / name_;
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

    // Makes `folder` (relative to the workspace) and the folders above it in the staging folder.
    void folder(std::string_view folder) {
        std::vector<std::size_t> missing;
        std::size_t end = folder.size();
        while (end > 0 && made_.find(folder.substr(0, end)) == made_.end()) {
            missing.push_back(end);
            const std::size_t cut = folder.rfind('/', end - 1);
            end = cut == std::string_view::npos ? 0 : cut;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            const std::string step(folder.substr(0, *it));
            if (::mkdirat(fd_.fd, step.c_str(), 0777) != 0) {
                throw_errno("cannot create folder", path_ / step);
            }
            made_.emplace(*made_texts_.emplace(made_texts_.end(), step));
        }
    }

    // Creates the file `file` (relative to the workspace) in the staging folder.
    int create(const std::string& file) {
        const std::size_t cut = file.rfind('/');
        if (cut != std::string::npos) {
            folder(std::string_view(file).substr(0, cut));
        }
        const int fd = ::openat(fd_.fd, file.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            throw_errno("cannot create file", path_ / file);
        }
        return fd;
    }

    // Moves each of `units` (relative paths that are free in the workspace) from the staging
    // folder to its place, in the order given, after everything is on disk.
    void commit(const std::vector<std::string>& units) {
#ifdef __linux__
        ::syncfs(fd_.fd);
#else
        ::sync();
#endif
        for (std::size_t done = 0; done < units.size(); ++done) {
            const std::string& unit = units[done];
            if (::renameat(fd_.fd, unit.c_str(), workspace_fd_, unit.c_str()) != 0) {
                const int error = errno;
                while (done-- > 0) {
                    ::renameat(workspace_fd_, units[done].c_str(), fd_.fd, units[done].c_str());
                }
                errno = error;
                throw_errno("cannot move into place", path_ / unit);
            }
            const std::size_t cut = unit.rfind('/');
            const std::string parent = cut == std::string::npos ? "." : unit.substr(0, cut);
            const Descriptor folder(
                ::openat(workspace_fd_, parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (folder.fd >= 0) {
                ::fsync(folder.fd);
            }
        }
    }

  private:
    int workspace_fd_;
    std::string name_;
    fs::path path_;
    Descriptor fd_;
    std::list<std::string> made_texts_;
    std::unordered_set<std::string_view> made_;
};

void extract_file(zip_t* zip, const ImportMember& member, const std::string& target,
                  Staging& staging) {
    const Descriptor out(staging.create(target));
    zip_file_t* file = zip_fopen_index(zip, member.index, 0);
    if (file == nullptr) {
        throw ZipError(member.name + ": " + zip_strerror(zip));
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(file, zip_fclose);
    char buf[65536];
    zip_uint64_t total = 0;
    while (true) {
        // One byte more than declared is asked for, to tell an overrun.
        const zip_uint64_t room = member.size - total + 1;
        const zip_int64_t got = zip_fread(file, buf, std::min<zip_uint64_t>(sizeof buf, room));
        if (got < 0) {
            throw ZipError(member.name + ": " + zip_file_strerror(file));
        }
        if (got == 0) {
            break;
        }
        total += static_cast<zip_uint64_t>(got);
        if (total > member.size) {
            refuse("larger than its declared size", member.name);
        }
        for (const char* p = buf; p < buf + got;) {
            const ssize_t written = ::write(out.fd, p, static_cast<std::size_t>(buf + got - p));
            if (written < 0 && errno != EINTR) {
                throw_errno("cannot write file", target);
            }
            p += std::max<ssize_t>(written, 0);
        }
    }
    if (total != member.size) {
        throw ZipError(member.name + ": the member is shorter than its declared size");
    }
}

// Opens the ZIP `path` for an import; throws NotFoundError when nothing is there, ZipError.
ZipHandle open_import_zip(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        throw NotFoundError("ZIP file not found: " + path);
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        // Opening a FIFO for reading would wait for a writer.
        throw ZipError(path + ": not a regular file");
    }
    int code = 0;
    ZipHandle zip(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!zip) {
        throw ZipError(zip_error_text(code));
    }
    return zip;
}

// Gives the index of the first profile member of the `count` members of `zip`; throws
// ValueError for an empty ZIP, one with too many members, or one without a profile. Folder
// entries are counted apart, so that every archive the export writes imports again.
zip_uint64_t find_profile(zip_t* zip, zip_int64_t count) {
    if (count <= 0) {
        throw ValueError("The ZIP file appears to be empty.");
    }
    if (static_cast<zip_uint64_t>(count) > MAX_FILES + MAX_FOLDERS) {
        throw ValueError("The ZIP file holds more than " + std::to_string(MAX_FILES + MAX_FOLDERS) +
                         " members.");
    }
    std::optional<zip_uint64_t> profile;
    std::size_t files = 0;
    std::size_t folders = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_STRICT);
        const std::string_view text = name == nullptr ? std::string_view() : name;
        if (is_mac_leftover(text)) {
            continue;
        }
        const bool folder = !text.empty() && (text.back() == '/' || text.back() == '\\');
        ++(folder ? folders : files);
        if (!profile && !folder && last_component(text) == paths::PROFILE_FILE) {
            profile = static_cast<zip_uint64_t>(i);
        }
    }
    if (files > MAX_FILES) {
        throw ValueError("The ZIP file holds more than " + std::to_string(MAX_FILES) + " files.");
    }
    if (folders > MAX_FOLDERS) {
        throw ValueError("The ZIP file holds more than " + std::to_string(MAX_FOLDERS) +
                         " folders.");
    }
    if (!profile) {
        throw ValueError(
            "The ZIP file does not contain a valid archive (config_scheda.json not found).");
    }
    return *profile;
}

// Where an import puts the archive: its folder, that folder relative to the workspace, and the
// path of the archive's folder in the ZIP, split into components.
struct Destination {
    fs::path folder;
    std::string relative;
    std::vector<std::string> zip_parts;
    bool taken;  // the ZIP's own place is taken, so the archive goes to a numbered one
};

// Gives the archive's place of the ZIP, or the first free numbered one beside it; the archive
// is the folder of the member with the index `profile`.
Destination choose_destination(const std::string& workspace_path,
                               const std::vector<ImportMember>& members, zip_uint64_t profile) {
    const fs::path workspace(workspace_path);
    const ImportMember& profile_member =
        *std::find_if(members.begin(), members.end(),
                      [&](const ImportMember& member) { return member.index == profile; });
    std::vector<std::string> folder_parts(profile_member.parts.begin(),
                                          profile_member.parts.end() - 1);
    const fs::path dest_check = folder_parts.empty() ? workspace : workspace / joined(folder_parts);
    const fs::path base_folder = folder_parts.empty() ? workspace : dest_check.parent_path();
    const std::string base_name = folder_parts.empty() ? "" : folder_parts.back();
    fs::path final_dest = dest_check;
    for (unsigned long counter = 1; paths::entry_exists(final_dest); ++counter) {
        final_dest = base_folder / (base_name + "_" + std::to_string(counter));
    }
    const bool taken = final_dest != dest_check;
    std::string final_relative = final_dest.string().substr(workspace_path.size() + 1);
    return {std::move(final_dest), std::move(final_relative), std::move(folder_parts), taken};
}

// A member and where it goes, relative to the workspace.
using Placed = std::pair<const ImportMember*, std::string>;

// Gives where each member goes, checked against what lies in the workspace: all of them into a
// free place, the archive's folder alone into a taken one.
std::vector<Placed> place_members(const std::vector<ImportMember>& members,
                                  const Destination& destination, std::size_t room,
                                  PlaceCheck& places) {
    const std::vector<std::string>& folder_parts = destination.zip_parts;
    std::vector<Placed> placed;
    for (const ImportMember& member : members) {
        std::string target;
        if (!destination.taken) {
            target = member.path;
        } else if (member.parts.size() >= folder_parts.size() &&
                   std::equal(folder_parts.begin(), folder_parts.end(), member.parts.begin())) {
            const std::string inner = joined(member.parts, folder_parts.size());
            target = inner.empty() ? destination.relative : destination.relative + "/" + inner;
        } else {
            continue;
        }
        if (target.empty()) {
            continue;  // a folder entry for the ZIP's root
        }
        if (target.size() >= room) {
            refuse("with a path longer than the file system allows", member.name);
        }
        places.check(target, member.is_folder, member.name);
        placed.emplace_back(&member, std::move(target));
    }
    return placed;
}

// Extracts the files and makes the new folders of `placed` in the staging folder.
void extract_members(zip_t* zip, const std::vector<Placed>& placed, const PlaceCheck& places,
                     Staging& staging) {
    for (const auto& [member, target] : placed) {
        if (!member->is_folder) {
            extract_file(zip, *member, target, staging);
        } else if (!places.exists(target)) {
            staging.folder(target);
        }
    }
}

// Moves what was extracted into place, the part that holds the archive's own folder
// `archive_relative` last, so that a crash at any moment leaves either the whole archive or
// nothing that the scan lists.
void commit_archive_last(const PlaceCheck& places, const std::string& archive_relative,
                         Staging& staging) {
    std::vector<std::string> units = places.new_steps();
    const auto holds_archive = [&](const std::string& unit) {
        return archive_relative == unit ||
               (archive_relative.starts_with(unit) && archive_relative[unit.size()] == '/');
    };
    std::stable_partition(units.begin(), units.end(),
                          [&](const std::string& unit) { return !holds_archive(unit); });
    staging.commit(units);
}

}  // namespace

void staging::remove_abandoned(const std::string& workspace) {
    const Descriptor workspace_fd(::open(workspace.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (workspace_fd.fd < 0) {
        return;
    }
    std::error_code ec;
    for (auto it = fs::directory_iterator(workspace, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(paths::STAGING_PREFIX)) {
            continue;
        }
        const Descriptor folder(
            files::open_abandoned(workspace_fd.fd, name.c_str(), O_RDONLY | O_DIRECTORY));
        if (folder.fd >= 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

std::string FileManager::export_archive(std::string_view archive_dir,
                                        std::string_view dest_zip_path) const {
    paths::refuse_nul(archive_dir, "archive_dir");
    paths::refuse_nul(dest_zip_path, "dest_zip_path");
    std::error_code ec;
    if (archive_dir.empty() || !fs::is_directory(fs::path(archive_dir), ec)) {
        throw NotFoundError("Archive directory not found: " + std::string(archive_dir));
    }
    const fs::path folder = paths::absolute_normal(archive_dir);
    const std::string folder_name = folder.filename().string();
    if (folder_name.empty()) {
        throw ValueError("Cannot export the root folder: " + std::string(archive_dir));
    }

    if (dest_zip_path.empty()) {
        // An empty path names no file; it is not taken as the current folder.
        throw ValueError("No ZIP file was named for the export.");
    }
    const fs::path dest_folder = fs::path(dest_zip_path).parent_path();
    if (!dest_folder.empty()) {
        fs::create_directories(dest_folder);
    }
    std::string zip_path(dest_zip_path);
    if (ends_with_zip_suffix(zip_path)) {
        zip_path.resize(zip_path.size() - 4);
    }
    zip_path += ".zip";

    std::vector<ExportMember> members{{folder_name + "/", {}}};
    gather_members(folder, folder_name + "/", file_id(zip_path), members);

    // What a killed export to this destination left beside it goes first.
    const std::string zip_name = fs::path(zip_path).filename().string();
    const std::string dest_listed = dest_folder.empty() ? "." : dest_folder.string();
    std::vector<std::string> leftovers;
    for (auto it = fs::directory_iterator(dest_listed, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (files::temporary_target(name) == zip_name) {
            leftovers.push_back(std::move(name));
        }
    }
    files::remove_abandoned(dest_listed, leftovers);

    // The ZIP is made in memory and written like every other file of ours, so that a killed
    // export leaves only a temporary file of our own pattern, which the next export clears.
    std::string unreadable;  // outlives the sources, which zip_close frees
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError(zip_path + ": " + text);
    }
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> written(buffer, zip_source_free);
    ZipHandle zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!zip) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError(zip_path + ": " + text);
    }
    zip_error_fini(&error);
    for (const ExportMember& member : members) {
        zip_int64_t index;
        if (member.source.empty()) {
            index = zip_dir_add(zip.get(), member.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* source = file_source(zip.get(), member.source, unreadable);
            index = source == nullptr
                        ? -1
                        : zip_file_add(zip.get(), member.name.c_str(), source, ZIP_FL_ENC_GUESS);
            if (index < 0) {
                zip_source_free(source);
            } else if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index),
                                                ZIP_CM_DEFLATE, 0) != 0) {
                index = -1;
            }
        }
        if (index < 0) {
            throw ZipError(member.name + ": " + zip_strerror(zip.get()));
        }
    }
    if (zip_close(zip.get()) != 0) {
        throw ZipError(zip_path + ": " +
                       (unreadable.empty() ? zip_strerror(zip.get()) : unreadable));
    }
    zip.release();  // closed
    if (zip_source_open(buffer) != 0) {
        throw ZipError(zip_path + ": " + zip_error_strerror(zip_source_error(buffer)));
    }
    const auto failed = files::replace_file(zip_path, [buffer](int fd) {
        char chunk[65536];
        while (true) {
            const zip_int64_t got = zip_source_read(buffer, chunk, sizeof chunk);
            if (got <= 0) {
                return got == 0 ? 0 : EIO;
            }
            if (const int error =
                    files::write_all(fd, std::string_view(chunk, static_cast<std::size_t>(got)))) {
                return error;
            }
        }
    });
    zip_source_close(buffer);
    if (failed) {
        throw ZipError(zip_path + ": " + failed->text());
    }
    return paths::absolute_normal(zip_path).string();
}

std::string FileManager::import_archive(std::string_view zip_path) const {
    paths::refuse_nul(zip_path, "zip_path");
    const std::string path(zip_path);
    const ZipHandle zip = open_import_zip(path);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    const zip_uint64_t profile = find_profile(zip.get(), count);
    const std::size_t room = PATH_MAX - workspace_path.size() - 1;
    const std::vector<ImportMember> members =
        read_members(zip.get(), count, raw_member_names(path), room);
    const Destination destination = choose_destination(workspace_path, members, profile);
    const Descriptor workspace_fd(
        ::open(workspace_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (workspace_fd.fd < 0) {
        throw_errno("cannot open folder", fs::path(workspace_path));
    }
    PlaceCheck places(workspace_fd.fd);
    const std::vector<Placed> placed = place_members(members, destination, room, places);
    Staging staging(workspace_path, workspace_fd.fd);
    extract_members(zip.get(), placed, places, staging);
    commit_archive_last(places, destination.relative, staging);
    return destination.folder.string();
}

}  // namespace ombrivo
