#pragma once

// The errors of the storage library. Each carries the fixed English text that the views show
// inside their own translated error boxes; JSON and file failures of the archive files are
// turned into these, while failures of creating or removing folders stay the file system's
// own std::filesystem::filesystem_error.

#include <stdexcept>
#include <string>

#include "storage/storage_export.h"

namespace ombrivo {

// Base of every error that the storage library raises itself.
class OMBRIVO_STORAGE_EXPORT StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    ~StorageError() override;
};

// A missing archive folder, profile file or ZIP file.
class OMBRIVO_STORAGE_EXPORT NotFoundError : public StorageError {
  public:
    using StorageError::StorageError;
    ~NotFoundError() override;
};

// Every failure of writing or reading a JSON archive file.
class OMBRIVO_STORAGE_EXPORT IoError : public StorageError {
  public:
    using StorageError::StorageError;
    ~IoError() override;
};

// A refused value: an empty ZIP, a ZIP without a profile, an unsafe ZIP member, a path with
// a NUL character, a folder that may not be deleted.
class OMBRIVO_STORAGE_EXPORT ValueError : public StorageError {
  public:
    using StorageError::StorageError;
    ~ValueError() override;
};

// A failure reported by the ZIP reader or writer, with its own text.
class OMBRIVO_STORAGE_EXPORT ZipError : public StorageError {
  public:
    using StorageError::StorageError;
    ~ZipError() override;
};

}  // namespace ombrivo
