/*
 * Pins down the exact behaviour of the JSON writer, the reader and the file functions that go with
 * them. Text is checked first, through write_json_text and read_json_text; the stream forms
 * write_json and read_json follow, and last come save_json_file and load_json_file on real files.
 * Expected output is mostly compared character by character, so a changed space, number form or
 * key order fails a test. Text errors must arrive as JsonError, while file errors must arrive as
 * IoError with the path in the message. Tables of labelled cases cover numbers, broken texts and
 * failed loads.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "storage/errors.h"
#include "storage/json_file.h"
#include "support/case_label.h"
#include "support/failing_writer.h"
#include "support/support.h"
#include "support/temp_workspace.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using test::read_file;
using test::TempWorkspace;
using test::write_file;

fs::path fixture(const std::string& name) {
    return test::test_data_dir() / "storage" / "json" / name;
}

// ---- writing ----

TEST(JsonFile, WritesTheArchiveLayout) {
    ordered_json data = ordered_json::object();
    // The keys go in out of alphabetical order on purpose: ordered_json keeps insertion order, and
    // the expected text has "zeta" first, so a writer that sorted keys would fail.
    data["zeta"] = "Caf\u00e9 \"x\"\n";
    data["alpha"] = ordered_json::object(
        {{"list", ordered_json::array()}, {"map", ordered_json::object()}, {"flag", true}});
    data["gears"] = ordered_json::array({ordered_json::object({{"primary", "1"}}), nullptr});
    data["count"] = 3;
    const std::string expected =
        "{\n"
        "    \"zeta\": \"Caf\u00e9 \\\"x\\\"\\n\",\n"
        "    \"alpha\": {\n"
        "        \"list\": [],\n"
        "        \"map\": {},\n"
        "        \"flag\": true\n"
        "    },\n"
        "    \"gears\": [\n"
        "        {\n"
        "            \"primary\": \"1\"\n"
        "        },\n"
        "        null\n"
        "    ],\n"
        "    \"count\": 3\n"
        "}";
    EXPECT_EQ(write_json_text(data), expected);
    // Empty containers stay on one line with no inner line break, at the top level as well as
    // nested.
    EXPECT_EQ(write_json_text(ordered_json::object()), "{}");
}

TEST(JsonFile, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    const std::string text = "\"\\/\n\r\t\b\f\x01\x1f\x7f\u00e8\u2028\U0001F600";
    EXPECT_EQ(write_json_text(ordered_json(text)),
              "\"\\\"\\\\/\\n\\r\\t\\b\\f\\u0001\\u001f\x7f\u00e8\u2028\U0001F600\"");
}

// One number and the exact text expected for it. The value is held as ordered_json so that its
// stored type, signed, unsigned or floating, belongs to the case.
struct NumberCase {
    const char* label;
    ordered_json value;
    const char* text;
};

class JsonNumbers : public testing::TestWithParam<NumberCase> {};

// Goes from value to text, back to a value and to text again. The last step compares texts and not
// values because NaN is unequal to itself and -0.0 equals 0.0, so comparing values would reject
// the first and miss a lost sign on the second.
TEST_P(JsonNumbers, WritesTheShortestTextThatReadsBack) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(write_json_text(c.value), c.text);
    const ordered_json back = read_json_text(c.text);
    // Tells 3 from 3.0, which must come back as an integer and a float. It also asks for the
    // signed type when the number fits: 3 is stored as signed here, while the largest uint64 value
    // is unsigned.
    EXPECT_EQ(back.type(), c.value.type());
    EXPECT_EQ(write_json_text(back), c.text);
}

const double INF = std::numeric_limits<double>::infinity();

// The cases sit on both sides of each switch in notation: 1e-4 is written out but 1e-5 becomes
// 1e-05, and 1e15 is written out but 1e16 becomes 1e+16. A whole float keeps its ".0" so that it
// reads back as a float, and an exponent has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumbers,
    testing::Values(
        NumberCase{"whole", 3, "3"}, NumberCase{"negative_whole", -12, "-12"},
        NumberCase{"fractional_three", 3.0, "3.0"}, NumberCase{"tenth", 0.1, "0.1"},
        NumberCase{"two_and_a_half", 2.5, "2.5"},
        NumberCase{"sum_error", 0.1 + 0.2, "0.30000000000000004"},
        NumberCase{"small_fixed", 1e-4, "0.0001"}, NumberCase{"small_exponent", 1e-5, "1e-05"},
        NumberCase{"fixed_limit", 1e15, "1000000000000000.0"},
        NumberCase{"large_exponent", 1e16, "1e+16"},
        NumberCase{"exponent_digits", 1.5e300, "1.5e+300"},
        NumberCase{"long_mantissa", 123456789012345678.0, "1.2345678901234568e+17"},
        NumberCase{"denormal", 5e-324, "5e-324"}, NumberCase{"negative_zero", -0.0, "-0.0"},
        NumberCase{"negative_fraction", -0.5, "-0.5"}, NumberCase{"nan", std::nan(""), "NaN"},
        NumberCase{"infinity", INF, "Infinity"}, NumberCase{"minus_infinity", -INF, "-Infinity"},
        NumberCase{"int64_min", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        NumberCase{"uint64_max", std::numeric_limits<std::uint64_t>::max(),
                   "18446744073709551615"}),
    test::CaseLabel());

TEST(JsonFile, RefusesValuesThatAreNoJsonText) {
    // The byte 0xff occurs nowhere in valid UTF-8.
    EXPECT_THROW(write_json_text(ordered_json("bad \xff byte")), JsonError);
    // These three bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
    // allow by itself.
    EXPECT_THROW(write_json_text(ordered_json("lone \xed\xa0\x80 surrogate")), JsonError);
    EXPECT_THROW(write_json_text(ordered_json::binary({1, 2})), JsonError);
    // Keys are checked like values: 0xc3 opens a two-byte sequence, and here the key ends before
    // the second byte.
    EXPECT_THROW(write_json_text(ordered_json::object({{"a\xc3", 1}})), JsonError);
}

TEST(JsonFile, StreamWriteReportsAFailingWriter) {
    const ordered_json data = ordered_json::object({{"name", "a long enough text"}});
    // The text to be written is 36 characters long, well beyond the 10 given here. The failure has
    // to surface as JsonError and not just as a bad stream state the caller could overlook.
    test::FailingWriter out(10);
    EXPECT_THROW(write_json(out, data), JsonError);
    std::ostringstream ok;
    write_json(ok, data);
    EXPECT_EQ(ok.str(), write_json_text(data));
}

// ---- reading ----

TEST(JsonFile, ReadsBackWhatItWrote) {
    ordered_json data = ordered_json::object();
    data["z"] = ordered_json::array({1, 1.0, -2.5e-7, "t\u00e9xt\n", false, nullptr});
    data["a"] = ordered_json::object({{"nan", std::nan("")}, {"empty", ordered_json::object()}});
    const std::string text = write_json_text(data);
    const ordered_json back = read_json_text(text);
    // Texts are compared because the NaN inside the data would make the two values unequal even
    // after a perfect round trip.
    EXPECT_EQ(write_json_text(back), text);
    EXPECT_EQ(back.begin().key(), "z");
    EXPECT_TRUE(back["z"][1].is_number_float());
    EXPECT_TRUE(back["z"][0].is_number_integer());
}

TEST(JsonFile, ReadsTheWordsForNonFiniteNumbers) {
    // The last three are ordinary numerals outside the range of a double. Too large a magnitude
    // becomes infinity with the sign kept, and too small a one becomes zero; neither is an error.
    const ordered_json value = read_json_text("[NaN, Infinity, -Infinity, 1e400, -1e400, 1e-400]");
    EXPECT_TRUE(std::isnan(value[0].get<double>()));
    EXPECT_EQ(value[1].get<double>(), INF);
    EXPECT_EQ(value[2].get<double>(), -INF);
    EXPECT_EQ(value[3].get<double>(), INF);
    EXPECT_EQ(value[4].get<double>(), -INF);
    EXPECT_EQ(value[5].get<double>(), 0.0);
}

TEST(JsonFile, LaterRepeatedKeyWinsAtTheFirstPlace) {
    const ordered_json value = read_json_text(R"({"a": 1, "b": 2, "a": 3})");
    // "a" takes the later value 3 but keeps its place ahead of "b".
    EXPECT_EQ(write_json_text(value), "{\n    \"a\": 3,\n    \"b\": 2\n}");
}

TEST(JsonFile, RepeatedKeysOfALongObjectAndOfSiblingObjectsStayApart) {
    // Long enough that repeats are found through an index; the first repeat comes before it
    // is built and the second after.
    std::string text = "{\"k0\": \"first\"";
    // Writes k1 to k79, with a repeat of k0 slipped in right after k5. Two more repeats, k3 and
    // k0, follow the loop, so 83 members are written but only 80 distinct keys remain.
    for (int i = 1; i < 80; ++i) {
        text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        if (i == 5) {
            text += ", \"k0\": \"early\"";
        }
    }
    text += ", \"k3\": \"late\", \"k0\": \"last\"}";
    const ordered_json long_object = read_json_text(text);
    ASSERT_EQ(long_object.size(), 80u);
    EXPECT_EQ(long_object.begin().key(), "k0");
    EXPECT_EQ(long_object["k0"].get<std::string>(), "last");
    EXPECT_EQ(long_object["k3"].get<std::string>(), "late");
    // Had a late repeat been appended or moved to the end, the last key would be k0 or k3.
    EXPECT_EQ(std::prev(long_object.end()).key(), "k79");

    // Objects at one depth, inside objects and lists, keep only their own members.
    const ordered_json nested =
        read_json_text(R"({"a": {"x": 1, "y": 2}, "b": [{"x": 3}, {}, {"z": {"x": 4}}],)"
                       R"( "c": {"y": 5, "x": 6, "y": 7}})");
    // The inner "x" keys keep their own values 1, 3, 4 and 6. Only the second "y" inside "c" is a
    // true repeat, so 7 replaces 5 in the first place.
    EXPECT_EQ(nested.dump(),
              R"({"a":{"x":1,"y":2},"b":[{"x":3},{},{"z":{"x":4}}],"c":{"y":7,"x":6}})");
}

TEST(JsonFile, AByteThatIsNoUtf8IsFoundAfterLongPlainRuns) {
    // The run lengths lie on and around multiples of eight, so a reader that skips plain bytes in
    // blocks is tried at the block edges as well as within them.
    for (const std::size_t plain : {0u, 7u, 8u, 9u, 16u, 23u}) {
        const std::string text = "\"" + std::string(plain, 'a') + "\xc3\xa9\xff\"";
        try {
            read_json_text(text);
            FAIL() << "accepted after " << plain;
        } catch (const JsonError& e) {
            // Positions count bytes from zero: one for the opening quote, then the plain run, then
            // two for the valid accented letter. With a run of 7 the bad byte is at 10.
            EXPECT_NE(std::string(e.what()).find("0xff at position " + std::to_string(plain + 3)),
                      std::string::npos)
                << e.what();
        }
    }
    // The same shape without the bad byte is accepted, so the valid two-byte letter is not what
    // gets refused above.
    EXPECT_EQ(read_json_text("\"" + std::string(20, 'a') + "\xc3\xa9\"").get<std::string>(),
              std::string(20, 'a') + "\xc3\xa9");
}

TEST(JsonFile, DecodesEscapes) {
    const ordered_json value = read_json_text(R"("\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00\u0000")");
    EXPECT_EQ(value.get<std::string>(),
              std::string("\"\\/\b\f\n\r\t\u00e9\U0001F600") + std::string(1, '\0'));
}

TEST(JsonFile, NestingIsLimited) {
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // The limit is inclusive: exactly MAX_JSON_DEPTH open lists are accepted and one more is
    // refused.
    EXPECT_NO_THROW(read_json_text(nested(MAX_JSON_DEPTH)));
    EXPECT_THROW(read_json_text(nested(MAX_JSON_DEPTH + 1)), JsonError);
    // Far deeper than any stack would survive when copied or destroyed.
    EXPECT_THROW(read_json_text(nested(200000)), JsonError);
}

// A text that must be refused and a part of the message it must give. The message is searched for
// anywhere in the error, so a case can name the position or leave it out.
struct BrokenCase {
    const char* label;
    std::string text;
    const char* message;
};

class JsonBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(JsonBroken, IsARefusedText) {
    try {
        read_json_text(GetParam().text);
        FAIL() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonBroken,
    testing::Values(
        BrokenCase{"empty", "", "Expecting value: line 1 column 1 (char 0)"},
        BrokenCase{"blank", " \n ", "Expecting value: line 2 column 2 (char 3)"},
        BrokenCase{"bom", "\xEF\xBB\xBF{}", "byte-order mark"},
        BrokenCase{"trailing_text", "{} x", "Extra data: line 1 column 4"},
        BrokenCase{"two_values", "{}{}", "Extra data"},
        BrokenCase{"not_utf8", "{\"a\": \"\xe9\"}", "invalid UTF-8 byte 0xe9 at position 7"},
        BrokenCase{"overlong_utf8", "\"\xc0\xaf\"", "invalid UTF-8"},
        BrokenCase{"unterminated", "{\"a\": \"x", "Unterminated string starting at"},
        BrokenCase{"raw_control", "\"a\tb\"", "Invalid control character"},
        BrokenCase{"bad_escape", R"("\x")", "Invalid \\escape"},
        BrokenCase{"short_unicode", R"("\u12")", "Invalid \\uXXXX escape"},
        BrokenCase{"lone_surrogate", R"("\ud800")", "lone surrogate"},
        BrokenCase{"leading_zero", "01", "Extra data"},
        BrokenCase{"bare_minus", "-", "Expecting value"},
        BrokenCase{"lower_nan", "nan", "Expecting value"},
        BrokenCase{"trailing_comma", "[1,]", "Expecting value"},
        BrokenCase{"single_quotes", "{'a': 1}", "Expecting property name"},
        BrokenCase{"missing_colon", "{\"a\" 1}", "Expecting ':' delimiter"},
        BrokenCase{"missing_comma", "[1 2]", "Expecting ',' delimiter"},
        BrokenCase{"huge_integer", "18446744073709551616", "Integer out of the 64-bit range"},
        BrokenCase{"huge_negative", "-9223372036854775809", "Integer out of the 64-bit range"}),
    test::CaseLabel());

TEST(JsonFile, StreamReadIsLimitedInSize) {
    std::istringstream big(std::string(MAX_JSON_FILE_SIZE + 1, ' '));
    EXPECT_THROW(read_json(big), JsonError);
    std::istringstream small(" {\"a\": [1]} ");
    // Blanks around the document are accepted.
    EXPECT_EQ(read_json(small)["a"][0].get<int>(), 1);
}

// ---- files ----

class JsonFileOnDisk : public testing::Test {
  protected:
    // Must stay ahead of target, which is built from it: members are initialised in the order they
    // are declared.
    TempWorkspace tmp;
    const fs::path target = tmp / "sessione_1.json";
    const ordered_json old_data = ordered_json::object({{"card", "old"}});
    const ordered_json new_data = ordered_json::object({{"card", "new"}});

    // Runs before each test of this fixture, so they all start with target holding old_data.
    void SetUp() override { save_json_file(target.string(), old_data); }

    // Turns the outcome of a save into text that can be compared. Only IoError is caught, so an
    // exception of another kind escapes and fails the test, and a save that wrongly succeeds gives
    // "(no error)", which matches no expected prefix.
    std::string message_of_save(const fs::path& path, const ordered_json& data) {
        try {
            save_json_file(path.string(), data);
        } catch (const IoError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(JsonFileOnDisk, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    // A file at the old fixed temporary name is another writer's: it is left alone.
    write_file(tmp / "sessione_1.json.tmp", "left by an earlier failure");
    save_json_file(target.string(), new_data);
    EXPECT_EQ(read_file(target), write_json_text(new_data));
    // The snapshot covers the whole folder, so a leftover temporary file under whatever name would
    // show up as an extra line.
    EXPECT_EQ(test::tree_snapshot(tmp.root()),
              "sessione_1.json = " + write_json_text(new_data) +
                  "\nsessione_1.json.tmp = left by an earlier failure\n");
}

TEST_F(JsonFileOnDisk, SaveNeverWritesThroughAPlantedLink) {
    TempWorkspace outside;
    write_file(outside / "victim", "theirs");
    fs::create_symlink(outside / "victim", tmp / "sessione_1.json.tmp");
    // This link dangles and bears the unfilled name pattern itself. A save that opened it and
    // followed the link would create "missing" in the other folder.
    fs::create_symlink(outside / "missing", tmp / "sessione_1.json.XXXXXX.tmp");
    for (int i = 0; i < 20; ++i) {
        // The contents alternate, and the last round, i = 19, is odd, so target must end up with
        // old_data.
        save_json_file(target.string(), i % 2 ? old_data : new_data);
    }
    EXPECT_EQ(read_file(outside / "victim"), "theirs");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "missing")));
    EXPECT_EQ(test::tree_snapshot(outside.root()), "victim = theirs\n");
    EXPECT_EQ(read_file(target), write_json_text(old_data));
}

TEST_F(JsonFileOnDisk, SaveIntoAMissingFolderFailsAndCreatesNothing) {
    const fs::path path = tmp / "missing" / "x.json";
    const std::string message = message_of_save(path, new_data);
    EXPECT_TRUE(message.starts_with("Failed to write JSON to " + path.string() + ": ")) << message;
    // The parent folder must not be made on the way to failing.
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

TEST_F(JsonFileOnDisk, FailedSaveKeepsOldFile) {
    const std::string before = test::tree_snapshot(tmp.root());
    // A value that is no JSON text.
    EXPECT_TRUE(message_of_save(target, ordered_json::object({{"card", "\xff"}}))
                    .starts_with("Failed to write JSON to " + target.string() + ": text is not"));
    EXPECT_EQ(test::tree_snapshot(tmp.root()), before);
}

TEST_F(JsonFileOnDisk, SaveOverAFolderFailsAndRemovesTheTemporaryFile) {
    fs::create_directories(tmp / "folder.json" / "inner");
    const std::string before = test::tree_snapshot(tmp.root());
    EXPECT_TRUE(
        message_of_save(tmp / "folder.json", new_data).starts_with("Failed to write JSON to "));
    // Equal snapshots show two things at once: the folder and its inner entry survive, and no
    // temporary file stays beside them.
    EXPECT_EQ(test::tree_snapshot(tmp.root()), before);
}

TEST_F(JsonFileOnDisk, FullDiskFailsWithTheInputOutputErrorAndKeepsOldFile) {
    const std::string before = test::tree_snapshot(tmp.root());
    ordered_json big = ordered_json::object({{"card", std::string(100000, 'x')}});
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with "File too large" instead, and the save can report it.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Only the soft limit is lowered, because a process without privileges can raise it again up
    // to the untouched hard limit. The 100000-character text is far above 4096 bytes.
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = message_of_save(target, big);
    // The limit holds for the whole process, so it is lifted before the checks below and before
    // other tests write files.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    const std::string prefix =
        "Failed to write JSON to " + target.string() + ": cannot write " + target.string() + ".";
    // The temporary name is the target name, a dot, six characters that vary and ".tmp". The six
    // cannot be predicted, so the start and end are compared as text and the middle only by its
    // length.
    EXPECT_TRUE(message.starts_with(prefix) && message.ends_with(".tmp: File too large") &&
                message.size() == prefix.size() + std::string("XXXXXX.tmp: File too large").size())
        << message;
    EXPECT_EQ(test::tree_snapshot(tmp.root()), before);
}

TEST_F(JsonFileOnDisk, PathWithNulIsRefused) {
    // Taken as a C string, this path would end at the NUL and name target itself. The last check
    // shows that the existing file was not overwritten that way.
    const std::string path = target.string() + std::string(1, '\0') + "x";
    EXPECT_THROW(save_json_file(path, new_data), IoError);
    EXPECT_THROW(load_json_file(path), IoError);
    EXPECT_EQ(read_file(target), write_json_text(old_data));
}

TEST_F(JsonFileOnDisk, LoadGivesTheObjectOrNoValueForNull) {
    EXPECT_EQ(load_json_file(target.string()), old_data);
    // A file holding null is a successful load without a value, distinct from a failure, which
    // throws.
    EXPECT_EQ(load_json_file(fixture("null.json").string()), std::nullopt);
    const auto crlf = load_json_file(fixture("crlf.json").string());
    // An assertion and not an expectation, since the next check dereferences the value.
    ASSERT_TRUE(crlf);
    EXPECT_EQ(write_json_text(*crlf),
              "{\n    \"a\": [\n        1,\n        2.5\n    ],\n    \"b\": \"x\"\n}");
    EXPECT_EQ(write_json_text(*load_json_file(fixture("repeated_key.json").string())),
              "{\n    \"a\": 3,\n    \"b\": 2\n}");
}

struct LoadFailure {
    const char* label;
    const char* fixture;
    const char* cause;
};

class JsonLoadFailures : public testing::TestWithParam<LoadFailure> {};

TEST_P(JsonLoadFailures, FailWithTheReadErrorNamingThePath) {
    const std::string path = fixture(GetParam().fixture).string();
    try {
        load_json_file(path);
        FAIL() << "loaded";
    } catch (const IoError& e) {
        const std::string prefix = "Failed to read JSON from " + path + ": ";
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with(prefix)) << message;
        // The search starts behind the prefix so that words in the path cannot pass for the cause.
        EXPECT_NE(message.find(GetParam().cause, prefix.size()), std::string::npos) << message;
    }
}

// The array file is refused for its top-level type: a load accepts an object or null and nothing
// else. The text and encoding errors carry the same wording as in the broken-text table, now
// behind the path prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonLoadFailures,
    testing::Values(LoadFailure{"missing", "missing.json", "No such file or directory"},
                    LoadFailure{"folder", "", "not a regular file"},
                    LoadFailure{"empty", "empty.json", "Expecting value"},
                    LoadFailure{"bom", "bom.json", "byte-order mark"},
                    LoadFailure{"array", "array.json", "expected a JSON object, found an array"},
                    LoadFailure{"not_utf8", "latin1.json", "invalid UTF-8"},
                    LoadFailure{"trailing", "trailing.json", "Extra data"}),
    test::CaseLabel());

TEST_F(JsonFileOnDisk, LoadRefusesWhatIsNoRegularFileWithoutWaiting) {
    // A FIFO would block an ordinary open until some writer came.
    const fs::path fifo = tmp / "config_scheda.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        load_json_file(fifo.string());
        FAIL() << "loaded";
    } catch (const IoError& e) {
        // The whole message is compared, so nothing may follow the cause.
        EXPECT_EQ(std::string(e.what()),
                  "Failed to read JSON from " + fifo.string() + ": not a regular file");
    }
}

TEST_F(JsonFileOnDisk, LoadRefusesAFileAbove32MiB) {
    const fs::path big = tmp / "big.json";
    write_file(big, "{}");
    // Grows the file to one byte over the limit, filling it with zero bytes. Those would be
    // refused as JSON too, so the exact message below is what shows that the size decided.
    fs::resize_file(big, MAX_JSON_FILE_SIZE + 1);
    try {
        load_json_file(big.string());
        FAIL() << "loaded";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to read JSON from " + big.string() + ": the file is larger than 32 MiB");
    }
}

}  // namespace
}  // namespace ombrivo
