#ifndef VIREO_TESTS_SQLENGINE_ETSTRINGFNTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_ETSTRINGFNTESTSUPPORT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <unicode/uloc.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/vireo_wstring.h"

namespace EngineTestHelpers
{
    // The character representation a string function member works on:
    // narrow VARCHAR in UTF-8 or latin1, or wide WVARCHAR in UTF-16LE.
    struct StrRep
    {
        vireo_int16 m_sqlType;
        Vireo::Support::EncodingType m_encoding;
    };

    const StrRep STR_NARROW = { SQL_VARCHAR, Vireo::Support::ENC_UTF8 };
    const StrRep STR_WIDE = { SQL_WVARCHAR, Vireo::Support::ENC_UTF16_LE };

    // UTF-8 text as the bytes of the given encoding.
    inline std::string StrBytesIn(const std::string& in_utf8, Vireo::Support::EncodingType in_encoding)
    {
        if (Vireo::Support::ENC_UTF8 == in_encoding)
        {
            return in_utf8;
        }
        const Vireo::Support::vireo_wstring text(in_utf8.data(), static_cast<vireo_int32>(in_utf8.size()),
                                                 Vireo::Support::ENC_UTF8);
        Vireo::Support::IWStringConverter* converter =
            Vireo::Support::Platform::s_platform->GetWStringConverter();
        const vireo_int32 bound = converter->GetUpperBoundLengthAsEncoding(text, in_encoding);
        std::string bytes(static_cast<size_t>(bound) + 1, '\0');
        bool truncated = false;
        const vireo_int32 written = converter->ConvertFromWString(
            text, reinterpret_cast<unsigned char*>(&bytes[0]), bound + 1, in_encoding, truncated);
        EXPECT_FALSE(truncated);
        bytes.resize(static_cast<size_t>(written));
        return bytes;
    }

    // One argument of a call: a string (UTF-8 text, stored in the member's
    // encoding, or raw bytes for a narrow member), an INTEGER, or NULL.
    struct StrArg
    {
        enum Kind
        {
            TEXT,
            RAW,
            INTEGER,
            NULL_TEXT,
            NULL_INTEGER
        };
        Kind m_kind;
        std::string m_text;
        vireo_int32 m_number;
    };

    inline StrArg SText(const std::string& in_utf8)
    {
        return StrArg{ StrArg::TEXT, in_utf8, 0 };
    }
    inline StrArg SRaw(const std::string& in_bytes)
    {
        return StrArg{ StrArg::RAW, in_bytes, 0 };
    }
    inline StrArg SInt(vireo_int32 in_number)
    {
        return StrArg{ StrArg::INTEGER, "", in_number };
    }
    const StrArg S_NULL_TEXT = { StrArg::NULL_TEXT, "", 0 };
    const StrArg S_NULL_INT = { StrArg::NULL_INTEGER, "", 0 };

    // Scripted arguments of one row in the member's representation.
    inline void AddStrArguments(FnArguments& io_args, const StrRep& in_rep, const std::vector<StrArg>& in_args)
    {
        for (const StrArg& arg : in_args)
        {
            const bool isText = (StrArg::TEXT == arg.m_kind) || (StrArg::RAW == arg.m_kind) ||
                                (StrArg::NULL_TEXT == arg.m_kind);
            Vireo::TestSqlEngine::TestScriptedValue& node =
                io_args.Add(FnTypeOf(isText ? in_rep.m_sqlType : static_cast<vireo_int16>(SQL_INTEGER)),
                            "arg" + std::to_string(io_args.Count()));
            if (isText)
            {
                const_cast<Vireo::Support::SqlTypeMetadata*>(io_args.Types()[io_args.Count() - 1])
                    ->SetEncoding(in_rep.m_encoding);
            }
            switch (arg.m_kind)
            {
                case StrArg::TEXT:
                    node.AddRow(StrBytesIn(arg.m_text, in_rep.m_encoding));
                    break;
                case StrArg::RAW:
                    node.AddRow(arg.m_text);
                    break;
                case StrArg::INTEGER:
                    node.AddFixedRow(arg.m_number);
                    break;
                default:
                    node.AddNullRow();
                    break;
            }
        }
    }

    // What a string call delivered: NULL, its bytes, whether each window
    // but the last answered true, or the error.
    struct StrOutcome
    {
        bool m_isNull = false;
        std::string m_bytes;
        std::string m_error;
    };

    inline std::string StrErrorOf(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const Vireo::SQLEngine::SESqlErrorException& e)
        {
            return FnErrorText(e);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            std::string text = e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            for (const std::string& param : ParamsOf(e))
            {
                text += " " + param;
            }
            return text;
        }
        return "";
    }

    // One window of the node's value into io_request.
    inline bool StrWindow(Vireo::SQLEngine::ETValueExpr& io_node, Vireo::Support::DataRequest& io_request,
                          vireo_int32 in_offset, vireo_int32 in_maxSize, std::string& out_bytes)
    {
        io_request.SetOffset(in_offset);
        io_request.SetMaxSize(in_maxSize);
        Vireo::Support::SqlData& data = *io_request.GetSqlData();
        data.SetNull(false);
        const bool more = io_node.RetrieveData(io_request);
        out_bytes = data.IsNull() ? std::string()
                                  : std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength());
        return more;
    }

    // The whole value read in windows of in_window bytes (-1: one call),
    // into a result holder of in_result whose owned buffer starts at
    // in_capacity characters, so that it has to grow.
    inline StrOutcome StrFetch(Vireo::SQLEngine::ETValueExpr& io_node, const StrRep& in_result,
                               vireo_int32 in_window = -1, vireo_uint64 in_capacity = 2)
    {
        Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type =
            FnArguments::MakeFnType(FnTypeOf(in_result.m_sqlType));
        type->SetEncoding(in_result.m_encoding);
        type->SetLength(in_capacity);
        Vireo::Support::DataRequest request(*type, true);
        StrOutcome outcome;
        outcome.m_error = StrErrorOf(
            [&]
            {
                vireo_int32 offset = 0;
                for (;;)
                {
                    std::string window;
                    const bool more = StrWindow(io_node, request, offset, in_window, window);
                    if (request.GetSqlData()->IsNull())
                    {
                        EXPECT_FALSE(more);
                        outcome.m_isNull = true;
                        return;
                    }
                    outcome.m_bytes += window;
                    offset += static_cast<vireo_int32>(window.size());
                    if (!more)
                    {
                        return;
                    }
                    EXPECT_EQ(static_cast<size_t>(in_window), window.size());
                }
            });
        return outcome;
    }

    // The process state the string functions read: the platform singleton
    // (the wide-string converter) and ICU's default locale, pinned so that
    // case mapping never depends on the machine.
    class StrFnFixture : public ValueLeafTest
    {
    protected:
        void SetUp() override
        {
            Vireo::Support::Platform::InitializePlatform(false, Vireo::Support::Platform::DRIVER);
            UErrorCode status = U_ZERO_ERROR;
            m_savedLocale = uloc_getDefault();
            uloc_setDefault("en_US_POSIX", &status);
            ASSERT_TRUE(U_SUCCESS(status));
        }

        void TearDown() override
        {
            UErrorCode status = U_ZERO_ERROR;
            uloc_setDefault(m_savedLocale.c_str(), &status);
            Vireo::Support::Platform::UninitializePlatform();
        }

        std::string m_savedLocale;
    };
}

#endif
