#ifndef VIREO_TESTS_TEXTTESTSUPPORT_H
#define VIREO_TESTS_TEXTTESTSUPPORT_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/DiagManager.h"
#include "Support/EncodingInfo.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_wstring.h"

// Text of the boundary tests, made without the converters under test.
namespace TextTestSupport
{
    using Vireo::Support::vireo_wstring;

    // Takes the driver-manager encoding from the environment variable of the
    // same name ("UTF-16" when absent) and a UTF-8 application encoding, as
    // settings read at start-up. Returns the choice.
    inline std::string ApplyEncodingSettings()
    {
        const char* const chosen = getenv("DRIVERMANAGERENCODING");
        const std::string encoding = (nullptr == chosen) ? "UTF-16" : chosen;
        Vireo::Support::VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", encoding, true);
        Vireo::Support::VireoSettingReader::SetSetting("ANSIENCODING", "UTF-8", true);
        return encoding;
    }

    // The code unit of the driver-manager encoding in force, in bytes.
    inline size_t Unit()
    {
        return Vireo::Support::EncodingInfo::GetNumBytesInCodeUnit(
            vireo_wstring::GetDriverManagerEncoding());
    }

    // The most code units one code point takes in it.
    inline size_t MaxUnits()
    {
        return Vireo::Support::EncodingInfo::GetMaxCodeUnitsInCodePoint(
            vireo_wstring::GetDriverManagerEncoding());
    }

    inline void AppendUtf8(std::string& io_text, char32_t in_c)
    {
        if (in_c < 0x80)
        {
            io_text += static_cast<char>(in_c);
        }
        else if (in_c < 0x800)
        {
            io_text += static_cast<char>(0xC0 | (in_c >> 6));
            io_text += static_cast<char>(0x80 | (in_c & 0x3F));
        }
        else if (in_c < 0x10000)
        {
            io_text += static_cast<char>(0xE0 | (in_c >> 12));
            io_text += static_cast<char>(0x80 | ((in_c >> 6) & 0x3F));
            io_text += static_cast<char>(0x80 | (in_c & 0x3F));
        }
        else
        {
            io_text += static_cast<char>(0xF0 | (in_c >> 18));
            io_text += static_cast<char>(0x80 | ((in_c >> 12) & 0x3F));
            io_text += static_cast<char>(0x80 | ((in_c >> 6) & 0x3F));
            io_text += static_cast<char>(0x80 | (in_c & 0x3F));
        }
    }

    inline std::string Utf8(const std::u32string& in_text)
    {
        std::string text;
        for (char32_t c : in_text)
        {
            AppendUtf8(text, c);
        }
        return text;
    }

    inline void AppendLittleEndian(std::string& io_bytes, uint32_t in_value, size_t in_size)
    {
        for (size_t i = 0; i < in_size; ++i)
        {
            io_bytes += static_cast<char>((in_value >> (8 * i)) & 0xFF);
        }
    }

    // The text as the driver manager's wide bytes, no terminator.
    inline std::string Wide(const std::u32string& in_text)
    {
        std::string bytes;
        for (char32_t c : in_text)
        {
            switch (Unit())
            {
                case 1:
                    AppendUtf8(bytes, c);
                    break;
                case 2:
                    if (c < 0x10000)
                    {
                        AppendLittleEndian(bytes, c, 2);
                    }
                    else
                    {
                        AppendLittleEndian(bytes, 0xD800 + ((c - 0x10000) >> 10), 2);
                        AppendLittleEndian(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF), 2);
                    }
                    break;
                default:
                    AppendLittleEndian(bytes, c, 4);
                    break;
            }
        }
        return bytes;
    }

    // The length of the text in code units of the driver manager.
    inline SQLINTEGER Units(const std::u32string& in_text)
    {
        return static_cast<SQLINTEGER>(Wide(in_text).size() / Unit());
    }

    // A terminated wide buffer of the text, in 4-byte elements so that it
    // suits any code unit.
    inline std::vector<wchar_t> WideBuffer(const std::u32string& in_text)
    {
        const std::string bytes = Wide(in_text);
        std::vector<wchar_t> buffer(bytes.size() / sizeof(wchar_t) + 2, 0);
        memcpy(buffer.data(), bytes.data(), bytes.size());
        return buffer;
    }

    inline SQLWCHAR* AsSqlWChar(std::vector<wchar_t>& io_buffer)
    {
        return reinterpret_cast<SQLWCHAR*>(io_buffer.data());
    }

    // The SQLSTATE of record in_record (from 1) of a manager.
    inline std::string StateOf(Vireo::ODBC::DiagManager& in_manager, SQLSMALLINT in_record)
    {
        unsigned char state[64] = { 0 };
        bool truncated = false;
        SQLSMALLINT length = 0;
        in_manager.GetField(in_record, SQL_DIAG_SQLSTATE, sizeof(state), true, state, truncated,
                            &length);
        vireo_wstring text;
        Vireo::Support::Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
            state, length, true, text, false);
        return text.GetAsUTF8();
    }

    // Every record's SQLSTATE, in order.
    inline std::vector<std::string> StatesOf(Vireo::ODBC::DiagManager& in_manager)
    {
        std::vector<std::string> states;
        for (SQLSMALLINT record = 1; record <= in_manager.GetNumberOfRecords(); ++record)
        {
            states.push_back(StateOf(in_manager, record));
        }
        return states;
    }
}

#endif
