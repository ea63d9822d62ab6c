/*
 * Checks the text that Format and Fmt::ToString give for numbers, booleans and dates against fixed
 * strings. Each row pairs the expected text with the result of a call made while the table is
 * built, and one parameterized body compares the two.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

using namespace Engine;

struct FormatCase {
    std::string expected;
    std::string actual;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, PrintLikeThePlatform) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Rows at the edges: 1.2345 to three places gives 1.235, so the half rounds up; -0.0001 rounds to
// zero and drops its sign; #.## omits the leading zero of 0.5; doubled braces print as single ones
// and take no argument.
INSTANTIATE_TEST_SUITE_P(
    Table, Formats,
    ::testing::Values(
        FormatCase{"True False", Format("{0} {1}", true, false)},
        FormatCase{"Config for placement 3 not found", Format("Config for placement {0} not found", 3)},
        FormatCase{"12.299999", Fmt::ToString(12.2999992f)}, FormatCase{"12.3", Fmt::ToString(12.3f)},
        FormatCase{"0.0001", Fmt::ToString(0.0001f)}, FormatCase{"0.1", Fmt::ToString(0.1f)},
        FormatCase{"10000000", Fmt::ToString(1e7f)}, FormatCase{"1E+15", Fmt::ToString(1e15)},
        FormatCase{"1E-05", Fmt::ToString(0.00001f)}, FormatCase{"0.0012300", Format("{0:0.0000000}", 0.00123)},
        FormatCase{"1.235", Format("{0:0.000}", 1.2345)}, FormatCase{"Time:  2.500", Format("Time: {0: 0.000}", 2.5f)},
        FormatCase{"-0.500", Format("{0:0.000}", -0.5)}, FormatCase{"0.000", Format("{0:0.000}", -0.0001)},
        FormatCase{".5", Format("{0:#.##}", 0.5)}, FormatCase{"1,234,568", Format("{0:N0}", 1234567.8)},
        FormatCase{"3.14", Format("{0:F2}", 3.14159f)}, FormatCase{"007", Format("{0:D3}", 7)},
        FormatCase{"{x} 5", Format("{{x}} {0}", 5)},
        FormatCase{"log_20261227.txt", Format("log_{0:yyyyMMdd}.txt", DateTime{2026, 12, 27, 13, 5, 9, 0})},
        FormatCase{"2026-12-27 13:05:09Z", Format("{0:u}", DateTime{2026, 12, 27, 13, 5, 9, 0})},
        FormatCase{"   42|", Format("{0,5}|", 42)}));
