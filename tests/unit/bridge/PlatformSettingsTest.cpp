// The ad unit identifiers: read from the settings file, placeholders for
// anything unusable, and no real identifier among the packaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bridge/JniHelper.h"
#include "bridge/PlatformSettings.h"
#include "support/LogCapture.h"

namespace {

TEST(PlatformSettingsTest, UnusableValuesLeaveThePlaceholder) {
    const std::string ph = PlatformSettings::kPlaceholder;
    struct Case {
        std::string text;
        std::string banner, inter;
        int errors;
    };
    // Each identifier is judged by itself, so a bad banner does not cost a good inter. A missing
    // key, a wrong type, an empty string, a control character (the JSON escape \t becomes a real
    // tab) and a text of 201 characters are one error each, while a document that is broken or no
    // object is one error altogether.
    const Case cases[] = {
        {R"({"admob_banner_id":"ca-app-pub-1/2","admob_inter_id":"ca-app-pub-1/3"})", "ca-app-pub-1/2",
         "ca-app-pub-1/3", 0},
        {R"({"admob_banner_id":"b"})", "b", ph, 1},
        {"[1, 2]", ph, ph, 1},
        {"{broken", ph, ph, 1},
        {R"({"admob_banner_id":7,"admob_inter_id":""})", ph, ph, 2},
        {R"({"admob_banner_id":"tab\there","admob_inter_id":"ok"})", ph, "ok", 1},
        {R"({"admob_banner_id":")" + std::string(201, 'x') + R"(","admob_inter_id":"ok"})", ph, "ok", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::LogCapture log;
        PlatformSettings s;
        // The result is false as soon as one value is unusable, even though the usable one has
        // been taken over.
        EXPECT_EQ(s.loadFromText(c.text, "test.json"), c.errors == 0);
        EXPECT_EQ(s.admobBannerId(), c.banner);
        EXPECT_EQ(s.admobInterId(), c.inter);
        EXPECT_EQ(log.errors(), c.errors) << log.errorText();
    }
}

TEST(PlatformSettingsTest, ThePackagedFileHoldsOnlyPlaceholders) {
    std::ifstream in(std::string(TAMBORO_ASSET_DIR) + "/data/" + PlatformSettings::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    test_support::LogCapture log;
    PlatformSettings s;
    EXPECT_TRUE(s.loadFromText(text.str(), PlatformSettings::kFileName)) << log.errorText();
    // Spelled out instead of using kPlaceholder, so the check on the packaged file does not move
    // with the constant.
    EXPECT_EQ(s.admobBannerId(), "??????????");
    EXPECT_EQ(s.admobInterId(), "??????????");
}

TEST(JniStringsTest, Utf8GoesToJavaAndBackIntact) {
    struct Case {
        std::string in;
        std::u16string utf16;
        std::string back;
    };
    // `back` differs from `in` only where the input is malformed, because the replacement
    // character U+FFFD cannot be turned back into the lost bytes. The literal after \xFF is split
    // since a hex escape would swallow the following b as another digit. The strings with a NUL
    // need their length of 6 given, or they would end after "nul".
    const Case cases[] = {
        {"slot_tamboro_coin_a", u"slot_tamboro_coin_a", "slot_tamboro_coin_a"},
        {"付费位置", u"付费位置", "付费位置"},
        {"\xF0\x9F\x8E\xB0", u"\U0001F3B0", "\xF0\x9F\x8E\xB0"},  // outside the BMP: a surrogate pair
        {"a\xFF"
         "b",
         u"a\uFFFDb",
         "a\xEF\xBF\xBD"
         "b"},                                                               // a broken byte
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD", "\xEF\xBF\xBD"},                         // an encoded surrogate
        {"end\xE2\x82", u"end\uFFFD\uFFFD", "end\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
        {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniHelper::utf8ToUtf16(c.in), c.utf16) << c.in;
        EXPECT_EQ(JniHelper::utf16ToUtf8(JniHelper::utf8ToUtf16(c.in)), c.back) << c.in;
    }
    // The x is no hex digit, so it ends the escape and stands as a character of its own, which
    // must survive next to the replaced surrogate.
    EXPECT_EQ(JniHelper::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx") << "a lone surrogate from Java";
}

}  // namespace
