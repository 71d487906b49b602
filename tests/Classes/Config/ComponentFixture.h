#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/ZRJSON.h"
#include "tests/support/TestSupport.h"

// Reads a JSON file of tests/fixtures/config-b (or any path given) as the page files are read.
inline ns::Value readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::stringstream text;
    text << in.rdbuf();
    auto value = JSONValue(text.str());
    EXPECT_TRUE(value.has_value()) << path;
    return value.value_or(ns::Value());
}

inline ns::Value componentFixture(const std::string& name) {
    return readJsonFile(testing_support::fixture("config-b/" + name).string());
}
