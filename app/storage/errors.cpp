/*
 * Defines the error destructors out of line, giving each class's vtable one home.
 */
#include "storage/errors.h"

namespace ombrivo {

StorageError::~StorageError() = default;
NotFoundError::~NotFoundError() = default;
IoError::~IoError() = default;
ValueError::~ValueError() = default;
ZipError::~ZipError() = default;

}  // namespace ombrivo
