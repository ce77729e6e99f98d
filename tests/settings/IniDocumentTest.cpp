#include "settings/ini/IniDocument.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(IniDocument, NamesMatchWithoutCaseAndBlanksAreIgnored) {
    const auto doc = IniDocument::parse(std::string_view("[Group0]\n"
                                                         "  acceleration = 3 \n"
                                                         "\tName\t=\tTwo words\t\n"
                                                         "[ Other ]\n"
                                                         "Empty=\n"));
    EXPECT_EQ(doc.ReadInt("GROUP0", "Acceleration", -1), 3);
    EXPECT_EQ(doc.ReadText("group0", "NAME", ""), "Two words");
    EXPECT_TRUE(doc.hasSection("other"));
    EXPECT_EQ(doc.ReadInt("Other", "Empty", -1), -1) << "an empty value reads as the default";
    EXPECT_EQ(doc.ReadText("Other", "Empty", "x"), "");
    EXPECT_EQ(doc.ReadInt("Other", "Missing", 7), 7);
    EXPECT_EQ(doc.ReadText("Nowhere", "Name", "dflt"), "dflt");
}

TEST(IniDocument, FirstSectionAndFirstKeyWin) {
    const auto doc = IniDocument::parse(std::string_view("[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n"));
    EXPECT_EQ(doc.ReadInt("A", "k", 0), 1);
    EXPECT_EQ(doc.ReadInt("A", "j", 0), 0) << "only the first of two same-named sections counts";
}

TEST(IniDocument, ReadsWindowsLineEndsBomAndUtf16) {
    const std::string crlf = "[S]\r\nKey=Value\r\nNum=-5\r\n";
    const std::string bom = "\xEF\xBB\xBF[S]\nKey=Value\nNum=-5\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : crlf) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string& content : {crlf, bom, utf16}) {
        const auto doc = IniDocument::parse(std::as_bytes(std::span(content)));
        EXPECT_EQ(doc.ReadText("S", "Key", ""), "Value");
        EXPECT_EQ(doc.ReadInt("s", "num", 0), -5);
    }
}

TEST(IniDocument, StrayCarriageReturnsBeforeTheLineEndAreDropped) {
    const auto doc = IniDocument::parse(std::string_view("[S]\r\r\nA=x\r\r\nB=y\rz\r\n"));
    EXPECT_EQ(doc.ReadText("S", "A", ""), "x");
    EXPECT_EQ(doc.ReadText("S", "B", ""), "y\rz");
    EXPECT_EQ(IniDocument::parse(doc.serialize()).ReadText("S", "B", ""), "y\rz");
}

TEST(IniDocument, TextIsCutAt4095Units) {
    const std::string longValue(5000, 'x');
    const auto doc = IniDocument::parse("[S]\nK=" + longValue + "\n");
    EXPECT_EQ(doc.ReadText("S", "K", "").size(), 4095u);
}

TEST(IniDocument, WritesTouchOnlyTheirOwnLines) {
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"ReplaceInPlaceKeepsFileSpelling", "; note\n[S]\n  acceleration = 1\nB=2\n", "s",
         "Acceleration", "4", "; note\n[S]\nacceleration=4\nB=2\n"},
        {"AppendKeyAtEndOfSection", "[S]\nA=1\n\n[T]\nC=3\n", "S", "B", "2",
         "[S]\nA=1\nB=2\n\n[T]\nC=3\n"},
        {"AppendKeyAfterCommentInSection", "[S]\nA=1\n;c\n[T]\n", "S", "B", "2",
         "[S]\nA=1\n;c\nB=2\n[T]\n"},
        {"AppendSectionAtEnd", "[S]\nA=1\n", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
        {"CreateInEmptyFile", "", "S", "A", "1", "[S]\nA=1\n"},
        {"CrlfBecomesLf", "[S]\r\nA=1\r\n", "S", "A", "5", "[S]\nA=5\n"},
        {"LinesBeforeFirstSectionKept", "x=1\n[S]\n", "S", "x", "2", "x=1\n[S]\nx=2\n"},
        {"MissingFinalNewlineAdded", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
    };
    for (const auto& c : cases) {
        auto doc = IniDocument::parse(std::string_view(c.before));
        EXPECT_TRUE(doc.WriteText(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(doc.serialize(), c.after) << c.name;
    }
}

TEST(IniDocument, RefusesWhatALineCannotHold) {
    auto doc = IniDocument::parse(std::string_view("[S]\nA=1\n"));
    EXPECT_FALSE(doc.WriteText("S", "A", "two\nlines"));
    EXPECT_FALSE(doc.WriteText("S", "A", "cr\rhere"));
    EXPECT_FALSE(doc.WriteText("S", "A", std::string_view("nul\0", 4)));
    EXPECT_FALSE(doc.WriteText("S", "k=v", "1"));
    EXPECT_FALSE(doc.WriteText("S]x", "A", "1"));
    EXPECT_FALSE(doc.WriteText("S", "", "1"));
    EXPECT_EQ(doc.serialize(), "[S]\nA=1\n");
}

TEST(IniDocument, TypedValuesRoundTrip) {
    IniDocument doc;
    const std::array<uint8_t, 4> block{1, 2, 0xFE, 0};
    doc.WriteInt("S", "N", -2147483647 - 1);
    doc.WriteBlock("S", "B", block);
    doc.WriteText("S", "T", "caf\xC3\xA9");
    const auto again = IniDocument::parse(doc.serialize());
    EXPECT_EQ(again.ReadInt("S", "N", 0), -2147483647 - 1);
    std::array<uint8_t, 4> out{};
    EXPECT_TRUE(again.ReadBlock("S", "B", out));
    EXPECT_EQ(out, block);
    EXPECT_EQ(again.ReadText("S", "T", ""), "caf\xC3\xA9");
    EXPECT_EQ(doc.serialize(), "[S]\nN=-2147483648\nB=0102FE0001\nT=caf\xC3\xA9\n");
}

} // namespace
} // namespace oblen
