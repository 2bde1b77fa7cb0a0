#pragma once

// Internal to the models library. Each record describes its fields once, in field order, as a
// table of (JSON key, member, kind); to_dict and from_dict walk that table, so the rules shared by
// all thirteen records live here and nowhere else:
// - to_dict writes one member per field, in field order, empty texts and lists included.
// - from_dict takes a JSON object only (anything else is a KindError naming "data"). It reads the
//   parts first, in field order, each through its own from_dict (a missing part key reads as {}),
//   and only then tests the other members in field order, so a faulty part is reported before a
//   faulty text. A missing key keeps the field's default; a text must be a string (null is
//   refused); a list must be an array and a map an object, null giving the default; a flag takes
//   the truth value of whatever it holds. Keys that name no field are ignored.
// - Older key names come in two rules that differ on purpose: a text's older key is read only
//   when the text's own key is missing (a present null is refused); a list's older key is read
//   when the own key is missing or null, and its value, when true by the truth rule, becomes a
//   one-element list.
// Records built in code need no kind tests: the C++ types already hold the right kinds.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "models/errors.h"

namespace ombrivo::record_fields {

using Json = nlohmann::ordered_json;

template <class R>
struct Text {
    const char* key;
    std::string R::*member;
    const char* older_key;
};

template <class R>
struct Flag {
    const char* key;
    bool R::*member;
};

template <class R>
struct List {
    const char* key;
    Json R::*member;
    const char* older_key;
};

template <class R>
struct Map {
    const char* key;
    Json R::*member;
};

template <class R>
struct Whole {
    const char* key;
    std::int64_t R::*member;
};

template <class R, class P>
struct Part {
    const char* key;
    P R::*member;
};

template <class R>
constexpr Text<R> text(const char* key, std::string R::*member, const char* older_key = nullptr) {
    return {key, member, older_key};
}

template <class R>
constexpr Flag<R> flag(const char* key, bool R::*member) {
    return {key, member};
}

template <class R>
constexpr List<R> list(const char* key, Json R::*member, const char* older_key = nullptr) {
    return {key, member, older_key};
}

template <class R>
constexpr Map<R> map(const char* key, Json R::*member) {
    return {key, member};
}

template <class R>
constexpr Whole<R> whole(const char* key, std::int64_t R::*member) {
    return {key, member};
}

template <class R, class P>
constexpr Part<R, P> part(const char* key, P R::*member) {
    return {key, member};
}

// The truth value of any JSON value: false for null, false, zero, "", [] and {}; true otherwise.
bool truth_value(const Json& value);
// The member of `data` under `key`, or nullptr when the key is missing (or `key` is nullptr).
const Json* find_member(const Json& data, const char* key);
// Throws KindError naming "data" unless `data` is a JSON object.
void require_object(const Json& data);
// The text `value` holds; throws KindError naming `key` when it holds anything else.
std::string text_value(const Json& value, const char* key);
// `value` cut toward zero to a whole number; throws KindError naming `key` for anything but a
// number or a flag, ConversionError for NaN, infinity and values outside the 64-bit range.
std::int64_t whole_number(const Json& value, const char* key);

// Texts, flags, lists, maps and whole numbers are written as they stand.
template <class R, class Field>
void write(Json& out, const R& record, const Field& field) {
    out[field.key] = record.*field.member;
}

template <class R, class P>
void write(Json& out, const R& record, const Part<R, P>& field) {
    out[field.key] = (record.*field.member).to_dict();
}

template <class R, class Field>
void read_part(const Json&, R&, const Field&) {}

template <class R, class P>
void read_part(const Json& data, R& record, const Part<R, P>& field) {
    // Two calls rather than one on `member ? *member : Json::object()`, which would copy the
    // whole part into a temporary first.
    const Json* member = find_member(data, field.key);
    record.*field.member = member ? P::from_dict(*member) : P::from_dict(Json::object());
}

template <class R, class P>
void read_value(const Json&, R&, const Part<R, P>&) {}

template <class R>
void read_value(const Json& data, R& record, const Text<R>& field) {
    const Json* member = find_member(data, field.key);
    if (!member) {
        member = find_member(data, field.older_key);
    }
    if (member) {
        record.*field.member = text_value(*member, field.key);
    }
}

template <class R>
void read_value(const Json& data, R& record, const Flag<R>& field) {
    const Json* member = find_member(data, field.key);
    record.*field.member = member && truth_value(*member);
}

template <class R>
void read_value(const Json& data, R& record, const List<R>& field) {
    const Json* member = find_member(data, field.key);
    if (member && !member->is_null()) {
        if (!member->is_array()) {
            throw KindError(field.key, "array", member->type_name());
        }
        record.*field.member = *member;
    } else if (field.older_key) {
        const Json* older = find_member(data, field.older_key);
        record.*field.member = older && truth_value(*older) ? Json::array({*older}) : Json::array();
    }
}

template <class R>
void read_value(const Json& data, R& record, const Map<R>& field) {
    const Json* member = find_member(data, field.key);
    if (member && !member->is_null()) {
        if (!member->is_object()) {
            throw KindError(field.key, "object", member->type_name());
        }
        record.*field.member = *member;
    }
}

template <class R>
void read_value(const Json& data, R& record, const Whole<R>& field) {
    if (const Json* member = find_member(data, field.key)) {
        record.*field.member = whole_number(*member, field.key);
    }
}

// The JSON form of `record`: one member per field of `fields`, in their order.
template <class R, class... Fields>
Json to_dict(const R& record, const std::tuple<Fields...>& fields) {
    Json out = Json::object();
    std::apply([&](const auto&... field) { (write(out, record, field), ...); }, fields);
    return out;
}

// The record that `data` describes, read by the rules at the top of this file; every field
// that `data` does not name keeps the default of R{}.
template <class R, class... Fields>
R from_dict(const Json& data, const std::tuple<Fields...>& fields) {
    require_object(data);
    R record{};
    std::apply([&](const auto&... field) { (read_part(data, record, field), ...); }, fields);
    std::apply([&](const auto&... field) { (read_value(data, record, field), ...); }, fields);
    return record;
}

}  // namespace ombrivo::record_fields
