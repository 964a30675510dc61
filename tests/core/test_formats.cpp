/*
 * Checks the readers of typed times against tables of text and expected value, then the duration
 * writer against fixed texts and against its reader. parse_heure gives minutes since midnight,
 * parse_duree gives seconds, and both answer nullopt for text they refuse.
 */
#include "core/formats.h"

#include <gtest/gtest.h>

using namespace veltora;

// A lone number is hours, so "9" is 9 * 60 = 540. Out-of-range fields are refused, not carried
// over: 23:59 gives 1439, but 24:00 and 9:60 give nothing.
TEST(Formats, ParseHeure) {
    const std::pair<const char*, std::optional<int>> cas[] = {
        {"9", 540},
        {"9h", 540},
        {"9h30", 570},
        {"9H30", 570},
        {"9 h 30", 570},
        {"09:30", 570},
        {" 09:30\t", 570},
        {"17:30", 1050},
        {"0", 0},
        {"23:59", 1439},
        {"24:00", std::nullopt},
        {"9:60", std::nullopt},
        {"9:30:00", std::nullopt},
        {"9.30", std::nullopt},
        {":30", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-1", std::nullopt},
        {"9h-5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (auto& [texte, attendu] : cas)
        EXPECT_EQ(parse_heure(texte), attendu) << texte;
}

// The number of fields decides their units: one is minutes, two are minutes and seconds, three
// start with hours. So "1h30" is 60 + 30 = 90 s while "1h30m00" is 5400 s. Seconds may pass 59:
// "5:90" is 390.
TEST(Formats, ParseDuree) {
    const std::pair<const char*, std::optional<long long>> cas[] = {
        {"25", 1500},
        {"25m", 1500},
        {"25:", 1500},
        {"5:30", 330},
        {"5m30", 330},
        {"5.30", 330},
        {"5,30", 330},
        {"1h30", 90},
        {"1:30:00", 5400},
        {"1h30m00", 5400},
        {"00:15:00", 900},
        {"0", 0},
        {"5:90", 390},
        {" 5 : 30 ", 330},
        {"+5", 300},
        {"-0", 0},
        {"1H30", std::nullopt},
        {"-5", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {":", std::nullopt},
        {"5 5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (auto& [texte, attendu] : cas)
        EXPECT_EQ(parse_duree(texte), attendu) << texte;
}

TEST(Formats, FormatDureeReadsBack) {
    EXPECT_EQ(format_duree(900), "00:15:00");
    EXPECT_EQ(format_duree(2700), "00:45:00");
    EXPECT_EQ(format_duree(5400), "01:30:00");
    // Rounding carries into the minutes, a negative length shows as zero, and hours run past 24
    // and past two digits.
    EXPECT_EQ(format_duree(59.5), "00:01:00");
    EXPECT_EQ(format_duree(-10), "00:00:00");
    EXPECT_EQ(format_duree(360000), "100:00:00");
    for (double s : {0.0, 1.0, 59.0, 60.0, 900.0, 3599.0, 3600.0, 14400.0, 86399.0, 360000.0})
        EXPECT_EQ(parse_duree(format_duree(s)), static_cast<long long>(s)) << s;
    // The same text, two readings: an hour and a half of the day, a minute and a half of time.
    EXPECT_EQ(parse_heure("1h30"), 90);
    EXPECT_EQ(parse_duree("1h30"), 90);
    EXPECT_EQ(parse_heure("9h30"), 570); // 570 minutes
    EXPECT_EQ(parse_duree("9h30"), 570); // 9 min 30 s
}
