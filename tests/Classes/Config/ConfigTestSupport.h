#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/Foundation/Value.h"
#include "tests/support/TestSupport.h"

namespace config_test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The JSON object of a fixture under tests/fixtures/config.
inline ns::Value fixtureObject(const std::string& name) {
    auto v = ZRJSON().objectWithString(readFile(testing_support::fixture("config/" + name)));
    EXPECT_TRUE(v.has_value()) << name;
    return v ? *v : ns::Value();
}

// Copies a fixture into dir under the name asName.
inline void copyFixture(const std::string& name, const std::filesystem::path& dir,
                        const std::string& asName) {
    std::filesystem::copy_file(testing_support::fixture("config/" + name), dir / asName,
                               std::filesystem::copy_options::overwrite_existing);
}

// A record's text fields by name, checked against expected texts in the same order.
template <class Record>
using TextFields = std::vector<std::pair<const char*, std::string Record::*>>;

template <class Record>
void expectTexts(const Record& record, const TextFields<Record>& fields,
                 const std::vector<std::string>& expected) {
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(record.*(fields[i].second), expected[i]) << fields[i].first;
}

// Every field "(null)", as a record filled from an empty object holds them.
template <class Record>
void expectAllMissing(const Record& record, const TextFields<Record>& fields) {
    for (const auto& [name, member] : fields) EXPECT_EQ(record.*member, "(null)") << name;
}

}  // namespace config_test
