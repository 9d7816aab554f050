// Readable names for table-driven tests: a case's `name` field as the test's name
// (every character that is not a letter or digit turned into '_') and as what
// GoogleTest prints for the parameter. Bring the printer into the namespace of the
// case structs with `using canvastest::operator<<;`. Header only; depends on GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <type_traits>

namespace canvastest {

template <typename P>
std::string caseName(const ::testing::TestParamInfo<P>& info) {
    std::string out;
    for (const char* c = info.param.name; *c; ++c) out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

template <typename P, typename = std::enable_if_t<std::is_same<decltype(P::name), const char*>::value>>
std::ostream& operator<<(std::ostream& os, const P& param) {
    return os << '"' << param.name << '"';
}

}  // namespace canvastest
