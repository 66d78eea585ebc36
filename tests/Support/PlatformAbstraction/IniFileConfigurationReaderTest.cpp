#include <string>

#include <gtest/gtest.h>

#include "../Files/FileTestHelpers.h"
#include "Support/ConfigurationReader.h"
#include "Support/ErrorException.h"
#include "Support/IniFileConfigurationReader.h"
#include "Support/ProductException.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // The sections as "[NAME]K=V;" in map order; the null section shows as
    // "[<null>]".
    std::string Render(const IniFileConfigurationReader::SectionMap& in_sections)
    {
        std::string text;
        for (const auto& section : in_sections)
        {
            text += "[" + (section.first.IsNull() ? std::string("<null>")
                                                  : section.first.GetAsUTF8()) + "]";
            for (const auto& entry : section.second)
            {
                text += entry.first.GetAsUTF8() + "=" + entry.second.GetStringValue() + ";";
            }
        }
        return text;
    }
}

TEST(IniFileConfigurationReader, ParsesSectionsQuotesAndCommentsOrReportsTheLine)
{
    struct Case
    {
        const char* m_name;
        const char* m_text;
        const char* m_filter; // null: no filter
        const char* m_expected; // null: IniParseError
        const char* m_errorLine;
    };
    const Case cases[] = {
        { "comments and blanks only", "# c\n\n ; d\n", nullptr, "", nullptr },
        { "keys upper-cased, values trimmed", "[d]\n a = b \n", nullptr, "[D]A=b;", nullptr },
        { "single and double quotes stripped", "[d]\nx='v'\ny=\"w\"\n", nullptr, "[D]X=v;Y=w;",
          nullptr },
        { "two double quotes give empty", "[d]\nx=\"\"\n", nullptr, "[D]X=;", nullptr },
        { "one quote alone stays", "[d]\nx=\"\n", nullptr, "[D]X=\";", nullptr },
        { "comment inside quotes cuts the value", "[d]\nx=\"a;b\"\n", nullptr, nullptr, "1" },
        { "unclosed quote", "[d]\n\nx=\"ab\n", nullptr, nullptr, "2" },
        { "inner quote", "[d]\nx='a'b'\n", nullptr, nullptr, "1" },
        { "single quote closed by a double quote", "[d]\nx='ab\"\n", nullptr, nullptr, "1" },
        { "quotes inside a value stay", "[d]\nx=a'b\"c\n", nullptr, "[D]X=a'b\"c;", nullptr },
        { "line starting with =", "=v\n", nullptr, nullptr, "0" },
        { "line without =", "[d]\nk=v\nnoequals\n", nullptr, nullptr, "2" },
        { "line ending with =", "[d]\nk=\n", nullptr, "[D]K=;", nullptr },
        { "last duplicate wins, header continues", "[d]\nk=1\n[e]\nj=2\n[D]\nk=3\n", nullptr,
          "[D]K=3;[E]J=2;", nullptr },
        { "header case matches filter", "[driver]\nk=1\n[other]\nj=2\n", "Driver", "[DRIVER]K=1;",
          nullptr },
        { "inner blanks do not match", "[ Driver ]\nk=1\n", "Driver", "", nullptr },
        { "keys before the header: null section", "top=1\n[d]\nk=2\n", nullptr,
          "[<null>]TOP=1;[D]K=2;", nullptr },
        { "filtered load never returns the null section", "top=1\n", "", "", nullptr },
    };
    TempDir dir;
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_name);
        WriteFileText(dir.Path("t.ini"), testCase.m_text);
        IniFileConfigurationReader reader(false);
        IniFileConfigurationReader::SectionMap sections;
        const vireo_wstring filter = (nullptr == testCase.m_filter)
            ? vireo_wstring()
            : vireo_wstring::CreateFromUTF8(testCase.m_filter);
        const vireo_wstring* filterPtr = (nullptr == testCase.m_filter) ? nullptr : &filter;
        if (nullptr != testCase.m_expected)
        {
            EXPECT_TRUE(reader.LoadConfiguration(sections, vireo_wstring::CreateFromUTF8(dir.m_path),
                                                 vireo_wstring(L"t.ini"), filterPtr));
            EXPECT_EQ(testCase.m_expected, Render(sections));
            continue;
        }
        try
        {
            reader.LoadConfiguration(sections, vireo_wstring::CreateFromUTF8(dir.m_path),
                                     vireo_wstring(L"t.ini"), filterPtr);
            ADD_FAILURE() << "no IniParseError";
        }
        catch (const ProductException& e)
        {
            EXPECT_EQ("IniParseError", e.GetMessageKeyOrText().GetAsUTF8());
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ(dir.m_path + "/t.ini", e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ(testCase.m_errorLine, e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}

TEST(IniFileConfigurationReader, KeyMapOfTheFilteredSectionAndNoFileLeavesItUnchanged)
{
    TempDir dir;
    WriteFileText(dir.Path("k.ini"), "[Driver]\nLogLevel=4\n");
    IniFileConfigurationReader reader(true);
    IniFileConfigurationReader::KeyMap keys;
    const vireo_wstring filter(L"driver");
    ASSERT_TRUE(reader.LoadConfiguration(keys, vireo_wstring::CreateFromUTF8(dir.m_path),
                                         vireo_wstring(L"k.ini"), &filter, false));
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ("LogLevel", keys.begin()->first.GetAsUTF8());
    EXPECT_EQ("4", keys.begin()->second.GetStringValue());

    EXPECT_FALSE(reader.LoadConfiguration(keys, vireo_wstring::CreateFromUTF8(dir.m_path),
                                          vireo_wstring(L"vireo-absent-9d1c.ini"), &filter,
                                          false));
    EXPECT_EQ(1u, keys.size());
}

TEST(ConfigurationReader, ForwardsBothFormsWithItsKeepCaseFlag)
{
    TempDir dir;
    const vireo_wstring directory = vireo_wstring::CreateFromUTF8(dir.m_path);
    const vireo_wstring filter(L"driver");
    for (const bool keepCase : { true, false })
    {
        SCOPED_TRACE(keepCase ? "keep case" : "upper case");
        WriteFileText(dir.Path("c.ini"), "[Driver]\nLogLevel=4\n[Other]\nx=1\n");
        ConfigurationReader reader(keepCase);
        ConfigurationReader::KeyMap keys;
        ASSERT_TRUE(reader.LoadConfiguration(keys, directory, vireo_wstring(L"c.ini"), &filter,
                                             false));
        ASSERT_EQ(1u, keys.size());
        EXPECT_EQ(keepCase ? "LogLevel" : "LOGLEVEL", keys.begin()->first.GetAsUTF8());
        EXPECT_EQ("4", keys.begin()->second.GetStringValue());

        // Errors pass through, and the lines before stay loaded.
        WriteFileText(dir.Path("c.ini"), "[Driver]\nLogLevel=4\n[Other]\nx=1\nbad line\n");
        ConfigurationReader::SectionMap sections;
        try
        {
            reader.LoadConfiguration(sections, directory, vireo_wstring(L"c.ini"), nullptr);
            ADD_FAILURE() << "no IniParseError";
        }
        catch (const ProductException& e)
        {
            EXPECT_EQ("IniParseError", e.GetMessageKeyOrText().GetAsUTF8());
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ("4", e.GetMessageParams()[1].GetAsUTF8());
        }
        EXPECT_EQ(keepCase ? "[DRIVER]LogLevel=4;[OTHER]x=1;" : "[DRIVER]LOGLEVEL=4;[OTHER]X=1;",
                  Render(sections));
        EXPECT_FALSE(reader.LoadConfiguration(sections, directory,
                                              vireo_wstring(L"vireo-absent-5e2a.ini"), nullptr));
    }
}
