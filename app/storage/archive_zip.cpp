// Export and import of archive folders as ZIP files.
//
// Export gathers the members first (links and special files are left out, and so is the
// destination ZIP when it lies inside the exported folder), then libzip writes them to a
// temporary file that it renames over the destination when the archive is closed, so a failed
// export leaves an older ZIP there intact.
//
// Import treats the ZIP as hostile. Every member is checked before anything is written: its
// name (backslash counts as "/"; no NUL, absolute name, drive prefix or ".." step), its kind
// (no links or device files; stored mode bits are never applied), encryption, the member count
// and the declared total size, duplicates, and every place it would reach (no existing file is
// replaced, nothing lands inside another archive's folder or passes through a link). Members
// are then extracted straight to their final places, each file created exclusively and read no
// further than its declared size; everything the import created is recorded and removed again
// when a later step fails, so a failed import leaves the workspace as it was. When the
// archive's place is taken, only the archive's folder is extracted, under the numbered name.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "storage/errors.h"
#include "storage/file_manager.h"
#include "storage/paths.h"

namespace ombrivo {

namespace fs = std::filesystem;

namespace {

constexpr zip_int64_t MAX_MEMBERS = 10000;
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
        } else if (fs::is_regular_file(status)) {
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

struct ImportMember {
    zip_uint64_t index;
    std::string name;                // as the ZIP holds it
    std::vector<std::string> parts;  // normalised components
    bool is_folder;
    zip_uint64_t size;
};

[[noreturn]] void refuse(const std::string& why, const std::string& member) {
    throw ValueError("Refused ZIP member " + why + ": " + member);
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

std::string last_component(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

ImportMember read_member(zip_t* zip, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, ZIP_FL_ENC_STRICT, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0) {
        throw ZipError(zip_strerror(zip));
    }
    ImportMember member{index, stat.name, {}, false, 0};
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
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            refuse("with an unsafe name", name);
        }
        if (!part.empty() && part != ".") {
            member.parts.push_back(part);
        }
        start = end + 1;
    }
    if (member.parts.empty() && !member.is_folder) {
        refuse("with an unsafe name", name);
    }
    return member;
}

// Every member, checked for what can be told from the ZIP alone.
std::vector<ImportMember> read_members(zip_t* zip, zip_int64_t count,
                                       const std::optional<std::vector<std::string>>& raw_names) {
    std::vector<ImportMember> members;
    members.reserve(static_cast<std::size_t>(count));
    std::unordered_map<std::string, bool> kinds;  // normalised path -> is a folder
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        ImportMember member = read_member(zip, static_cast<zip_uint64_t>(i));
        if (raw_names && raw_names->size() == static_cast<std::size_t>(count)) {
            const std::string& raw = (*raw_names)[static_cast<std::size_t>(i)];
            if (raw.find('\0') != std::string::npos) {
                std::string shown;
                for (char c : raw) {
                    shown += c == '\0' ? std::string("\\0") : std::string(1, c);
                }
                refuse("with an unsafe name", shown);
            }
        }
        if (member.size > MAX_TOTAL_SIZE - total) {
            refuse("beyond the 256 MiB limit of extracted data", member.name);
        }
        total += member.size;
        if (!member.parts.empty()) {
            auto [it, fresh] = kinds.try_emplace(joined(member.parts), member.is_folder);
            if (!fresh && !(it->second && member.is_folder)) {
                refuse("that the ZIP holds twice", member.name);
            }
        }
        members.push_back(std::move(member));
    }
    // A file may not stand where another member needs a folder.
    for (const ImportMember& member : members) {
        std::string prefix;
        for (std::size_t i = 0; i + 1 < member.parts.size(); ++i) {
            prefix += (i == 0 ? "" : "/") + member.parts[i];
            const auto it = kinds.find(prefix);
            if (it != kinds.end() && !it->second) {
                refuse("below a member that is a file", member.name);
            }
        }
    }
    return members;
}

// Checks the places that the import writes to against what already lies in the workspace.
class PlaceCheck {
  public:
    explicit PlaceCheck(fs::path workspace) : workspace_(std::move(workspace)) {}

    void check(const fs::path& target, bool is_folder, const std::string& member) {
        for (const fs::path& step : paths::steps_below(workspace_, target)) {
            const bool last = step == target;
            const Kind kind = kind_of(step);
            if (kind == Kind::missing) {
                return;
            }
            if (kind == Kind::link) {
                refuse("that would be written through a link", member);
            }
            if (kind == Kind::file || (last && !is_folder)) {
                refuse("that clashes with an existing file", member);
            }
            if (kind == Kind::archive) {
                refuse("that would land inside another archive", member);
            }
        }
    }

  private:
    enum class Kind { missing, link, file, folder, archive };

    Kind kind_of(const fs::path& path) {
        const auto found = kinds_.find(path.string());
        if (found != kinds_.end()) {
            return found->second;
        }
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        Kind kind = Kind::file;
        if (!fs::exists(status)) {
            kind = Kind::missing;
        } else if (fs::is_symlink(status)) {
            kind = Kind::link;
        } else if (fs::is_directory(status)) {
            kind = paths::entry_exists(path / paths::PROFILE_FILE) ? Kind::archive : Kind::folder;
        }
        kinds_.emplace(path.string(), kind);
        return kind;
    }

    fs::path workspace_;
    std::unordered_map<std::string, Kind> kinds_;
};

// What the import created, removed again unless the import completes.
class Undo {
  public:
    Undo() = default;
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;
    ~Undo() {
        if (done_) {
            return;
        }
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
            ::remove(it->c_str());
        }
    }
    void created(const fs::path& path) { created_.push_back(path); }
    void commit() { done_ = true; }

  private:
    std::vector<fs::path> created_;
    bool done_ = false;
};

// Creates `folder` and the missing folders above it below `workspace`.
void make_folders(const fs::path& workspace, const fs::path& folder, Undo& undo) {
    if (!paths::strictly_below(folder, workspace)) {
        return;
    }
    for (const fs::path& step : paths::steps_below(workspace, folder)) {
        if (::mkdir(step.c_str(), 0777) == 0) {
            undo.created(step);
            continue;
        }
        struct stat info {};
        if (errno != EEXIST || ::lstat(step.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            throw_errno("cannot create folder", step);
        }
    }
}

void extract_file(zip_t* zip, const ImportMember& member, const fs::path& target, Undo& undo) {
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw_errno("cannot create file", target);
    }
    undo.created(target);
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closer{fd};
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
            const ssize_t written = ::write(fd, p, static_cast<std::size_t>(buf + got - p));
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

}  // namespace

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

    int code = 0;
    ZipHandle zip(zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) {
        throw ZipError(zip_path + ": " + zip_error_text(code));
    }
    for (const ExportMember& member : members) {
        zip_int64_t index;
        if (member.source.empty()) {
            index = zip_dir_add(zip.get(), member.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* source = zip_source_file(zip.get(), member.source.c_str(), 0, -1);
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
        throw ZipError(zip_path + ": " + zip_strerror(zip.get()));
    }
    zip.release();  // closed
    return paths::absolute_normal(zip_path).string();
}

std::string FileManager::import_archive(std::string_view zip_path) const {
    paths::refuse_nul(zip_path, "zip_path");
    const std::string path(zip_path);
    std::error_code ec;
    if (path.empty() || !fs::exists(fs::path(path), ec)) {
        throw NotFoundError("ZIP file not found: " + path);
    }
    int code = 0;
    ZipHandle zip(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!zip) {
        throw ZipError(zip_error_text(code));
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count <= 0) {
        throw ValueError("The ZIP file appears to be empty.");
    }
    if (count > MAX_MEMBERS) {
        throw ValueError("The ZIP file holds more than 10000 members.");
    }
    std::optional<zip_uint64_t> profile;
    for (zip_int64_t i = 0; i < count && !profile; ++i) {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_STRICT);
        if (name != nullptr && last_component(name) == paths::PROFILE_FILE) {
            profile = static_cast<zip_uint64_t>(i);
        }
    }
    if (!profile) {
        throw ValueError(
            "The ZIP file does not contain a valid archive (config_scheda.json not found).");
    }
    const std::vector<ImportMember> members =
        read_members(zip.get(), count, raw_member_names(path));
    const ImportMember& profile_member = members[*profile];
    const std::vector<std::string> folder_parts(profile_member.parts.begin(),
                                                profile_member.parts.end() - 1);

    // The archive's place, or the first free numbered one beside it.
    const fs::path workspace(workspace_path);
    const fs::path dest_check = folder_parts.empty() ? workspace : workspace / joined(folder_parts);
    const fs::path base_folder = folder_parts.empty() ? workspace : dest_check.parent_path();
    const std::string base_name = folder_parts.empty() ? "" : folder_parts.back();
    fs::path final_dest = dest_check;
    for (unsigned long counter = 1; paths::entry_exists(final_dest); ++counter) {
        final_dest = base_folder / (base_name + "_" + std::to_string(counter));
    }
    const bool taken = final_dest != dest_check;

    // Where each member goes: all of them into a free place, the archive's folder alone into a
    // taken one.
    std::vector<std::pair<const ImportMember*, fs::path>> placed;
    PlaceCheck places(workspace);
    for (const ImportMember& member : members) {
        fs::path target;
        if (!taken) {
            target = workspace / joined(member.parts);
        } else if (member.parts.size() >= folder_parts.size() &&
                   std::equal(folder_parts.begin(), folder_parts.end(), member.parts.begin())) {
            const std::string inner = joined(member.parts, folder_parts.size());
            target = inner.empty() ? final_dest : final_dest / inner;
        } else {
            continue;
        }
        target = target.lexically_normal();
        if (!target.has_filename()) {
            target = target.parent_path();
        }
        if (target == workspace) {
            continue;  // a folder entry for the ZIP's root
        }
        places.check(target, member.is_folder, member.name);
        placed.emplace_back(&member, target);
    }

    Undo undo;
    make_folders(workspace, final_dest.parent_path(), undo);
    if (taken) {
        make_folders(workspace, final_dest, undo);
    }
    for (const auto& [member, target] : placed) {
        if (member->is_folder) {
            make_folders(workspace, target, undo);
        } else {
            make_folders(workspace, target.parent_path(), undo);
            extract_file(zip.get(), *member, target, undo);
        }
    }
    undo.commit();
    return final_dest.string();
}

}  // namespace ombrivo
