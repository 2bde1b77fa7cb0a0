#pragma once

// The data model fails in two ways only: a value of the wrong kind met while a record is read
// (KindError) and a session id with no whole value in the 64-bit range (ConversionError). Both
// derive from ModelError, so a caller can catch either with one handler and show what().

#include <stdexcept>
#include <string>
#include <string_view>

#include "models/models_export.h"

namespace ombrivo {

class OMBRIVO_MODELS_EXPORT ModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    ~ModelError() override;
};

class OMBRIVO_MODELS_EXPORT KindError : public ModelError {
  public:
    // Takes the argument's or field's name, the expected kind and the kind received; the message is
    // "Argument '<name>' has incorrect type (expected <kind>, got <kind>)", each part cut to 200
    // characters.
    KindError(std::string_view argument, std::string_view expected, std::string_view received);
    ~KindError() override;

    // The name of the argument or field whose value had the wrong kind ("data" for from_dict's
    // own).
    const std::string& argument() const { return argument_; }
    // The expected kind, a JSON kind name such as "string", "array" or "object".
    const std::string& expected() const { return expected_; }
    // The JSON kind name of the value received, such as "null" or "number".
    const std::string& received() const { return received_; }

  private:
    std::string argument_;
    std::string expected_;
    std::string received_;
};

class OMBRIVO_MODELS_EXPORT ConversionError : public ModelError {
  public:
    // Takes the argument's name and a text of the value that has no whole value in range; the
    // message is "Argument '<name>' cannot be converted to a whole number (got <value>)".
    ConversionError(std::string_view argument, std::string_view value);
    ~ConversionError() override;

    // The name of the argument that could not be converted.
    const std::string& argument() const { return argument_; }

  private:
    std::string argument_;
};

}  // namespace ombrivo
